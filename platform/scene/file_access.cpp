/*
 * Reads a file whole after checking what the path is, through the installed reader or, without
 * one, the C++ library. The reader is one process-wide pointer, so it should be set before loading
 * starts.
 */
#include "platform/scene/file_access.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hs::files {

namespace {

Reader gReader = nullptr;

bool readWithLibrary(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it still succeeds with empty text.
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace

void setReader(Reader reader) {
    gReader = reader;
}

bool readWhole(const std::string& path, std::string& out, std::string& error) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    // Tested before ec, because a missing path may set ec too and the reader would then never be
    // asked.
    if (st.type() == std::filesystem::file_type::not_found) {
        // Not on the file system: perhaps inside the package, which only the platform can read.
        if (gReader && gReader(path, out)) return true;
        error = "no such file";
        return false;
    }
    if (ec) {
        error = "cannot be read";
        return false;
    }
    if (st.type() == std::filesystem::file_type::directory) {
        error = "a folder, not a file";
        return false;
    }
    // Opening a pipe could block, so this is settled before reading.
    if (st.type() != std::filesystem::file_type::regular) {
        error = "not a regular file";
        return false;
    }
    if (!(gReader ? gReader(path, out) : readWithLibrary(path, out))) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace hs::files
