/*
 * Turns input calls into small Entry records and hands them to add(), which puts them in a fixed
 * ring and, while a file is open, also writes them there as JSON lines. endFrame() closes a frame:
 * the entries since the previous one belong to it. The header is built once and kept without its
 * end, because whether input is missing is known only when a replay is written. Both ring writers
 * share one template that picks the newest entries and formats them oldest first.
 */
#include "platform/input/input_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/input/input_script.h"
#include "platform/store/saved_state.h"

namespace hs {

namespace {
// format() indexes this with the value of TouchPhase, so the order has to follow that enum; the
// replay reader turns a position in the same list back into the phase.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};
}  // namespace

InputRecorder::InputRecorder(unsigned long long seed, const std::string& scene, const SavedState* store, bool ads)
    : ring_(new std::array<Entry, kRingEntries>()) {
    nlohmann::json h;
    h["replay"] = 1;
    h["seed"] = seed;
    h["scene"] = scene;
    if (ads) h["ads"] = true;  // the placeholders stop the game's frames while they show
    nlohmann::json items = nlohmann::json::array();
    if (store) {
        for (const SavedState::Item& it : store->items()) {
            if (it.type == 'i') items.push_back({it.key, "int", it.i});
            else if (it.type == 'f') items.push_back({it.key, "float", it.f});
            else items.push_back({it.key, "string", it.s});
        }
    }
    h["store"] = std::move(items);
    header_ = h.dump();
    header_.pop_back();  // the closing brace: "partial" goes after it
}

InputRecorder::~InputRecorder() {
    closeFile();
    delete ring_;
}

Status InputRecorder::openFile(const std::string& path) {
    closeFile();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return Status::error(path + ": cannot write the recording (" + std::strerror(errno) + ")");
    // A header that fails to write does not fail the call: fileOk_ remembers it and closeFile()
    // returns it. The plain assignment also drops the result of an earlier file.
    fileOk_ = std::fprintf(file_, "%s,\"partial\":false}\n", header_.c_str()) > 0;
    return Status::ok();
}

bool InputRecorder::closeFile() {
    if (!file_) return fileOk_;
    // fclose comes first so that the file is closed even after a failed write. It also flushes, so
    // a full disk may show up only here.
    const bool ok = std::fclose(file_) == 0 && fileOk_;
    file_ = nullptr;
    fileOk_ = ok;
    return ok;
}

void InputRecorder::add(const Entry& e) {
    (*ring_)[head_] = e;
    head_ = (head_ + 1) % kRingEntries;
    // When the ring is already full, the slot just written held the oldest entry, so input was
    // lost and wrapped_ stays true from then on.
    if (count_ < kRingEntries) ++count_;
    else wrapped_ = true;
    if (file_) {
        char buf[4096];
        const int n = format(e, buf, sizeof buf);
        // format() gives -1 for a line it leaves out, which is skipped without counting as a
        // failure.
        if (n > 0 && std::fwrite(buf, 1, static_cast<size_t>(n), file_) != static_cast<size_t>(n)) fileOk_ = false;
    }
}

void InputRecorder::key(Key k, bool down) { add({.kind = Kind::Key, .key = k, .down = down}); }
void InputRecorder::touch(int fingerId, TouchPhase phase, Vec2 position) {
    add({.kind = Kind::Touch, .phase = phase, .id = fingerId, .pos = position});
}
void InputRecorder::mouseMove(Vec2 position) { add({.kind = Kind::MouseMove, .pos = position}); }
void InputRecorder::mouseButton(int button, bool down) {
    add({.kind = Kind::MouseButton, .down = down, .id = button});
}
void InputRecorder::wheel(float steps) { add({.kind = Kind::Wheel, .pos = Vec2(steps, 0.0f)}); }
void InputRecorder::look(Vec2 delta) { add({.kind = Kind::Look, .pos = delta}); }
void InputRecorder::focus(bool gained) { add({.kind = Kind::Focus, .down = gained}); }
void InputRecorder::screen(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    add({.kind = Kind::Screen, .pos = Vec2(static_cast<float>(width), static_cast<float>(height))});
}
// Only the address is kept and source is read at formatting time, so the script's event vector
// must not grow or move while the entry may still be written.
void InputRecorder::script(const ScriptEvent& e) { add({.kind = Kind::Script, .script = &e}); }
void InputRecorder::endFrame(float dt) { add({.kind = Kind::Frame, .dt = dt}); }

int InputRecorder::format(const Entry& e, char* buf, size_t n) {
    // Floats with nine significant digits read back as the same float.
    switch (e.kind) {
        case Kind::Frame: return std::snprintf(buf, n, "{\"dt\":%.9g}\n", static_cast<double>(e.dt));
        case Kind::Key:
            return std::snprintf(buf, n, "{\"key\":\"%s\",\"down\":%s}\n", keyName(e.key), e.down ? "true" : "false");
        case Kind::Touch:
            return std::snprintf(buf, n, "{\"touch\":%d,\"phase\":\"%s\",\"x\":%.9g,\"y\":%.9g}\n", e.id,
                                 kPhaseNames[static_cast<size_t>(e.phase)], static_cast<double>(e.pos.x),
                                 static_cast<double>(e.pos.y));
        case Kind::MouseMove:
            return std::snprintf(buf, n, "{\"mouse\":[%.9g,%.9g]}\n", static_cast<double>(e.pos.x),
                                 static_cast<double>(e.pos.y));
        case Kind::MouseButton:
            return std::snprintf(buf, n, "{\"button\":%d,\"down\":%s}\n", e.id, e.down ? "true" : "false");
        case Kind::Wheel: return std::snprintf(buf, n, "{\"wheel\":%.9g}\n", static_cast<double>(e.pos.x));
        case Kind::Look:
            return std::snprintf(buf, n, "{\"look\":[%.9g,%.9g]}\n", static_cast<double>(e.pos.x),
                                 static_cast<double>(e.pos.y));
        case Kind::Focus: return std::snprintf(buf, n, "{\"focus\":%s}\n", e.down ? "true" : "false");
        case Kind::Screen:
            return std::snprintf(buf, n, "{\"screen\":[%d,%d]}\n", static_cast<int>(e.pos.x), static_cast<int>(e.pos.y));
        case Kind::Script: {
            // source is already a JSON object, so it goes in unquoted. The wrapping takes 12 bytes
            // and the terminator one, so a 4096 byte buffer fits a source of up to 4083 bytes.
            const int len = std::snprintf(buf, n, "{\"script\":%s}\n", e.script->source.c_str());
            return len < static_cast<int>(n) ? len : -1;  // a line too long for the buffer is left out
        }
    }
    return -1;
}

size_t InputRecorder::ringKept(bool& partial) const {
    // Walk back from the newest entry until 60 s of frames are covered; the events before the
    // oldest frame kept belong to it.
    double covered = 0.0;
    for (size_t k = 0; k < count_; ++k) {
        // Adding kRingEntries before subtracting keeps the unsigned index from wrapping below
        // zero: with head_ at 2, k of 0, 1 and 2 gives slots 1, 0 and 32399.
        const Entry& e = (*ring_)[(head_ + kRingEntries - 1 - k) % kRingEntries];
        if (e.kind != Kind::Frame) continue;
        // At 0.25 s a frame, 240 frames sum to 60 s; the 241st dt line would make 60.25 and ends
        // the walk. Its k is the number of newer entries, so what is kept begins right after that
        // line, on a frame boundary.
        if (covered + e.dt > kRingSeconds + 1e-3) {  // float steps summed drift a little
            partial = true;
            return k;
        }
        covered += e.dt;
    }
    partial = wrapped_;
    return count_;
}

template <class Write>
bool InputRecorder::writeRingWith(Write&& write) const {
    bool partial = false;
    const size_t kept = ringKept(partial);
    bool ok = write(header_.data(), header_.size());
    const char* tail = partial ? ",\"partial\":true}\n" : ",\"partial\":false}\n";
    ok = write(tail, std::strlen(tail)) && ok;
    char buf[4096];
    for (size_t k = kept; k > 0; --k) {
        const int n = format((*ring_)[(head_ + kRingEntries - k) % kRingEntries], buf, sizeof buf);
        if (n > 0) ok = write(buf, static_cast<size_t>(n)) && ok;
    }
    return ok;
}

bool InputRecorder::writeRing(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = writeRingWith([&](const char* p, size_t n) { return std::fwrite(p, 1, n, f) == n; });
    return std::fclose(f) == 0 && ok;
}

bool InputRecorder::writeRingFromSignal(const char* path) const {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = writeRingWith([&](const char* p, size_t n) {
        while (n > 0) {
            // write() may take fewer bytes than asked, so the rest is sent from where it stopped.
            const ssize_t w = ::write(fd, p, n);
            if (w <= 0) return false;
            p += w;
            n -= static_cast<size_t>(w);
        }
        return true;
    });
    return ::close(fd) == 0 && ok;
}

}  // namespace hs
