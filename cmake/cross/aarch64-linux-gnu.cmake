# Cross build for 64-bit ARM (arm64-v8a phones); programs run under qemu-aarch64. ./run cross.
set(cross_triple aarch64-linux-gnu)
set(cross_processor aarch64)
set(cross_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxGnu.cmake)
