# cmake -DCOMPILER=... -DFLAGS=<response file> -DHEADER=<name or <name>> -DEXPECTED=fails|compiles
#       -DPROBE=<probe source to write> -P check_include.cmake
# Compiles a probe that includes HEADER with a layer's include flags. "compiles" wants a clean
# compile; "fails" wants the compiler to report HEADER as not found.
if(HEADER MATCHES "^<")
  set(line "#include ${HEADER}")
else()
  set(line "#include \"${HEADER}\"")
endif()
file(WRITE ${PROBE} "${line}\nint main() { return 0; }\n")
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only @${FLAGS} ${PROBE}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
string(REGEX REPLACE "^<(.*)>$" "\\1" bare "${HEADER}")
string(REPLACE "." "\\." bare_pattern "${bare}")
if(EXPECTED STREQUAL "compiles")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${line}' should compile in this layer but failed:\n${out}")
  endif()
  message(STATUS "'${line}' compiles, as it may")
elseif(status EQUAL 0)
  message(FATAL_ERROR "'${line}' compiled, but this layer must not see that header")
elseif(NOT out MATCHES "${bare_pattern}'?:? (No such file or directory|file not found)")
  message(FATAL_ERROR "'${line}' failed for another reason than a header not found:\n${out}")
else()
  message(STATUS "'${line}' is refused: header not found")
endif()
