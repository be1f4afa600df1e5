/*
 * Defines the function pointers listed in GL.h and fills them by name; Load stops at the first one
 * missing and leaves those after it untouched.
 */
#include "engine/render/GL.h"

#include <SDL2/SDL.h>

namespace engine::gl {

#define BT_GL_DEFINE(type, name) type name = nullptr;
BT_GL_FUNCTIONS(BT_GL_DEFINE)
#undef BT_GL_DEFINE

const char* Load() {
#define BT_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) return "gl" #name;
    BT_GL_FUNCTIONS(BT_GL_LOAD)
#undef BT_GL_LOAD
    return nullptr;
}

}  // namespace engine::gl
