# Web build with Debian's Emscripten. Its JavaScript tools need Debian's node modules (acorn),
# which a node from another package doesn't look for: every call of the compiler gets NODE_PATH.
set(KOLMUN_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${KOLMUN_NODE_PATH}) # the compiler checks while configuring
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=${KOLMUN_NODE_PATH})
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${KOLMUN_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${KOLMUN_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${KOLMUN_NODE_PATH})
