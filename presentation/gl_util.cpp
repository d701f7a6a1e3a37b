/*
 * Turns GLSL source into linked programs for whichever OpenGL the current context speaks, and
 * drains that context's error flags into the log. buildProgram sends both stages through compile,
 * which puts shaderHeader's text and the caller's defines ahead of the source, then links the two.
 * A failure comes back as a Status with the driver's own log text, and the objects made on the way
 * are deleted. A context must be current before these functions are called.
 */
#include "presentation/gl_util.h"

#include <vector>

#include "platform/services/log.h"

namespace hs::gl {

namespace {
bool compile(GLenum type, const char* defines, const char* src, GLuint& shader,
             std::string& problem) {
    shader = glCreateShader(type);
    // GL joins the parts with nothing between them, so defines has to end its own last line. The
    // header stands first because #version must precede everything but comments and blanks.
    const char* parts[3] = {shaderHeader(), defines, src};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the closing zero and is 0 for an empty log; one zeroed byte then
    // still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(shader, len, nullptr, text.data());
    problem = text.data();
    glDeleteShader(shader);
    shader = 0;
    return false;
}
}  // namespace

const char* shaderHeader() {
    // Highp everywhere: positions in a yard of a few hundred metres and the shadow map's depths
    // need it, and every ES 3.0 device has it in fragment shaders.
    static constexpr const char* kEs =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n"
        "precision highp sampler2DArray;\n"
        "precision highp sampler2DShadow;\n";
    static constexpr const char* kDesktop = "#version 330 core\n";
    return epoxy_is_desktop_gl() ? kDesktop : kEs;
}

Status buildProgram(const char* name, const char* vertexSrc, const char* fragmentSrc,
                    GLuint& program, const char* defines) {
    std::string problem;
    GLuint vs = 0, fs = 0;
    if (!compile(GL_VERTEX_SHADER, defines, vertexSrc, vs, problem))
        return Status::error(std::string(name) + " vertex shader: " + problem);
    if (!compile(GL_FRAGMENT_SHADER, defines, fragmentSrc, fs, problem)) {
        glDeleteShader(vs);
        return Status::error(std::string(name) + " fragment shader: " + problem);
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return Status::ok();
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(program, len, nullptr, text.data());
    glDeleteProgram(program);
    program = 0;
    return Status::error(std::string(name) + " program: " + text.data());
}

bool checkErrors(const char* where) {
    bool clean = true;
    // Each glGetError call returns and clears one flag, so several may be pending, some from calls
    // well before `where`.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        log::error("OpenGL error 0x{:x} in {}", static_cast<unsigned>(e), where);
        clean = false;
    }
    return clean;
}

}  // namespace hs::gl
