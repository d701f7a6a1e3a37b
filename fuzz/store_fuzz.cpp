// Fuzzing the saved-state store's open path: any bytes as the store file. Opening must never
// fail or crash; whatever opens is read, written and flushed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/log.h"
#include "platform/store/saved_state.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed where the machine has it: the store syncs what it writes, and a disk would
    // make every input wait for it.
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
    std::string pattern = base + "/hs-store-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    g_dir = pattern;
    std::atexit([] { std::filesystem::remove_all(g_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::log::Capture quiet;
    const std::string path = g_dir + "/saved_state.sqlite";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = hs::SavedState::open(path);
        if (!store) std::abort();
        (void)store->getInt("money");
        (void)store->getFloat("volume");
        (void)store->getString("language");
        store->setInt("money", store->getInt("money") + 1);
        store->setString("language", "ru");
        store->flush();
    }
    // Whatever was made or set aside goes before the next input.
    for (const auto& e : std::filesystem::directory_iterator(g_dir)) std::filesystem::remove_all(e.path());
    return 0;
}
