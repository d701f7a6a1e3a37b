#pragma once
// Reading whole files the engine loads: content (scenes, templates, asset tables, models,
// textures, sprites), input scripts and replays. On a desktop they are files under the content
// folder; inside a phone's app package they are no files at all, so the window puts SDL's file
// layer here (which reads from inside the package too), and headless runs read with the C++
// library. Either way a folder, a device or a pipe is refused before anything is read.
#include <string>

namespace hs::files {

/// Reads the whole file at `path` into `out`; false when it cannot be opened or read.
using Reader = bool (*)(const std::string& path, std::string& out);

/// Installs the platform's reader; nullptr goes back to the C++ library's.
void setReader(Reader reader);

/// Reads a file whole. On failure `error` says why: "no such file", "a folder, not a file",
/// "not a regular file" or "cannot be read". A path the file system does not have is still
/// asked of the installed reader, which may find it inside the app's package.
bool readWhole(const std::string& path, std::string& out, std::string& error);

}  // namespace hs::files
