// stb_image's, stb_image_write's and tinygltf's implementations for the web build. On the desktop they come
// from Debian's shared libraries (libstb, libtinygltf), which the web build cannot link, so it compiles them
// itself, once, with the same headers.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
