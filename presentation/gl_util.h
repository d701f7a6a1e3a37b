#pragma once
// Small OpenGL helpers shared by the scene and HUD passes: shader programs and error checks.
#include <epoxy/gl.h>

#include <string>

#include "platform/core/status.h"

namespace hs::gl {

/// The first lines every shader of the game gets for the current context: the GLSL version
/// (3.30 core on desktop OpenGL, 3.00 es on OpenGL ES) and, on ES, the precisions, which
/// desktop GLSL has no need of. Shader sources are written once, without a #version line.
const char* shaderHeader();

/// A linked program from vertex and fragment source (without their #version line: the
/// header and then `defines` come first); `name` labels compile errors.
Status buildProgram(const char* name, const char* vertexSrc, const char* fragmentSrc,
                    GLuint& program, const char* defines = "");

/// Logs and clears pending OpenGL errors; false when there were any.
bool checkErrors(const char* where);

}  // namespace hs::gl
