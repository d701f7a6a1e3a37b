#include "presentation/gl_util.h"

#include <vector>

#include "platform/services/log.h"

namespace hs::gl {

namespace {
bool compile(GLenum type, const char* src, GLuint& shader, std::string& problem) {
    shader = glCreateShader(type);
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(shader, len, nullptr, text.data());
    problem = text.data();
    glDeleteShader(shader);
    shader = 0;
    return false;
}
}  // namespace

Status buildProgram(const char* name, const char* vertexSrc, const char* fragmentSrc,
                    GLuint& program) {
    std::string problem;
    GLuint vs = 0, fs = 0;
    if (!compile(GL_VERTEX_SHADER, vertexSrc, vs, problem))
        return Status::error(std::string(name) + " vertex shader: " + problem);
    if (!compile(GL_FRAGMENT_SHADER, fragmentSrc, fs, problem)) {
        glDeleteShader(vs);
        return Status::error(std::string(name) + " fragment shader: " + problem);
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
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
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        log::error("OpenGL error 0x{:x} in {}", static_cast<unsigned>(e), where);
        clean = false;
    }
    return clean;
}

}  // namespace hs::gl
