#pragma once
// Small OpenGL helpers shared by the scene and HUD passes: shader programs and error checks.
#include <epoxy/gl.h>

#include <string>

#include "platform/core/status.h"

namespace hs::gl {

/// A linked program from vertex and fragment source; `name` labels compile errors.
Status buildProgram(const char* name, const char* vertexSrc, const char* fragmentSrc,
                    GLuint& program);

/// Logs and clears pending OpenGL errors; false when there were any.
bool checkErrors(const char* where);

}  // namespace hs::gl
