# What both cross toolchains share: Debian's <triple>-gcc/g++, the multiarch -dev packages of
# that architecture (found under /usr/lib/<triple>), and qemu-user to run its programs. The
# toolchain file that includes this sets cross_triple, cross_processor and cross_qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})
set(CMAKE_C_COMPILER ${cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${cross_triple})
set(CMAKE_CROSSCOMPILING_EMULATOR ${cross_qemu} -L /usr/${cross_triple})
