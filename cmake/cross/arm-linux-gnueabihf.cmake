# Cross build for 32-bit ARM (armeabi-v7a phones); programs run under qemu-arm. ./run cross.
set(cross_triple arm-linux-gnueabihf)
set(cross_processor arm)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxGnu.cmake)
# 64-bit file offsets and times: without them readdir fails with EOVERFLOW on large inode
# numbers (and cleaning a folder silently removes nothing), and times stop in 2038.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
