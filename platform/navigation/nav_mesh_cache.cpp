#include "platform/navigation/nav_mesh_cache.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/services/user_folders.h"

namespace hs::nav_detail {
namespace {

// Bump whenever the header, the payload layout or the build pipeline changes what a key means.
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[8] = {'H', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};

struct Header {
    char magic[8];
    uint64_t key;
    uint64_t payloadSize;
    uint64_t payloadHash;
    uint32_t formatVersion;
    uint32_t tileCount;
    float orig[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolys;
    uint32_t reserved;
};
static_assert(std::is_trivially_copyable_v<Header> && sizeof(Header) == 72);

class Fnv1a {
  public:
    void add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(&v, sizeof v);
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 14695981039346656037ull;
};

uint64_t hashBytes(const unsigned char* data, size_t size) {
    Fnv1a h;
    h.add(data, size);
    return h.value();
}

// The size Detour's own layout gives a tile with these counts; a tile whose data is shorter would
// send Detour reading past its end.
bool tileSizeMatches(const dtMeshHeader& h, size_t size) {
    if (h.vertCount < 0 || h.polyCount < 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 ||
        h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0)
        return false;
    const size_t need =
        dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
        dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
        dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
        dtAlign4(sizeof(float) * 3 * h.detailVertCount) + dtAlign4(4 * h.detailTriCount) +
        dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
        dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    return need <= size;
}

}  // namespace

uint64_t cacheKey(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
    Fnv1a h;
    h.add(kFormatVersion);
    h.add(DT_NAVMESH_VERSION);
    h.add(static_cast<uint32_t>(sizeof(dtPolyRef)));
    h.add(s.agentRadius);
    h.add(s.agentHeight);
    h.add(s.agentMaxClimb);
    h.add(s.agentMaxSlope);
    h.add(s.cellSize);
    h.add(s.cellHeight);
    h.add(s.tileSize);
    h.add(static_cast<uint64_t>(geometry.positions.size()));
    h.add(geometry.positions.data(), geometry.positions.size() * sizeof(Vec3));
    h.add(static_cast<uint64_t>(geometry.indices.size()));
    h.add(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
    return h.value();
}

CacheRead readCache(const std::filesystem::path& path, uint64_t key, dtNavMesh*& out,
                    std::string& why) {
    out = nullptr;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return CacheRead::Missing;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (!in.is_open()) {
        why = "cannot be read";
        return CacheRead::Damaged;
    }
    Header h;
    if (bytes.size() < sizeof h) {
        why = fmt::format("is truncated ({} bytes)", bytes.size());
        return CacheRead::Damaged;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "is not a navmesh cache";
        return CacheRead::Damaged;
    }
    if (h.formatVersion != kFormatVersion || h.key != key) {
        why = "was made from other geometry or settings";
        return CacheRead::Stale;
    }
    const unsigned char* payload = bytes.data() + sizeof h;
    const size_t payloadSize = bytes.size() - sizeof h;
    if (h.payloadSize != payloadSize) {
        why = fmt::format("is truncated ({} of {} payload bytes)", payloadSize, h.payloadSize);
        return CacheRead::Damaged;
    }
    if (hashBytes(payload, payloadSize) != h.payloadHash) {
        why = "is damaged (checksum mismatch)";
        return CacheRead::Damaged;
    }

    dtNavMeshParams params{};
    std::memcpy(params.orig, h.orig, sizeof params.orig);
    params.tileWidth = h.tileWidth;
    params.tileHeight = h.tileHeight;
    params.maxTiles = h.maxTiles;
    params.maxPolys = h.maxPolys;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || h.tileCount > static_cast<uint32_t>(std::max(h.maxTiles, 0)) ||
        dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        why = "has bad mesh parameters";
        return CacheRead::Damaged;
    }
    size_t at = 0;
    bool ok = true;
    for (uint32_t i = 0; ok && i < h.tileCount; ++i) {
        uint32_t size = 0;
        dtMeshHeader tileHeader;
        ok = payloadSize - at >= sizeof size;
        if (ok) {
            std::memcpy(&size, payload + at, sizeof size);
            at += sizeof size;
            ok = size >= sizeof tileHeader && payloadSize - at >= size;
        }
        if (ok) {
            std::memcpy(&tileHeader, payload + at, sizeof tileHeader);
            ok = tileHeader.magic == DT_NAVMESH_MAGIC && tileHeader.version == DT_NAVMESH_VERSION &&
                 tileSizeMatches(tileHeader, size);
        }
        auto* data = ok ? static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM)) : nullptr;
        ok = data != nullptr;
        if (ok) {
            std::memcpy(data, payload + at, size);
            at += size;
            ok = dtStatusSucceed(
                mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr));
            if (!ok) dtFree(data);
        }
    }
    if (!ok || at != payloadSize) {
        dtFreeNavMesh(mesh);
        why = "has a damaged tile";
        return CacheRead::Damaged;
    }
    out = mesh;
    return CacheRead::Loaded;
}

Status writeCache(const std::filesystem::path& path, uint64_t key, const dtNavMesh& mesh) {
    std::vector<unsigned char> payload;
    uint32_t tileCount = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header || !tile->dataSize) continue;
        const auto size = static_cast<uint32_t>(tile->dataSize);
        const auto* sizeBytes = reinterpret_cast<const unsigned char*>(&size);
        payload.insert(payload.end(), sizeBytes, sizeBytes + sizeof size);
        payload.insert(payload.end(), tile->data, tile->data + size);
        ++tileCount;
    }
    Header h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.payloadSize = payload.size();
    h.payloadHash = hashBytes(payload.data(), payload.size());
    h.formatVersion = kFormatVersion;
    h.tileCount = tileCount;
    const dtNavMeshParams* params = mesh.getParams();
    std::memcpy(h.orig, params->orig, sizeof h.orig);
    h.tileWidth = params->tileWidth;
    h.tileHeight = params->tileHeight;
    h.maxTiles = params->maxTiles;
    h.maxPolys = params->maxPolys;

    // Several runs may build the same scene at once: each writes a file of its own first.
    std::filesystem::path temp = path;
    temp += '.';
    temp += std::to_string(::getpid());
    temp += ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(reinterpret_cast<const char*>(payload.data()),
                static_cast<std::streamsize>(payload.size()));
        f.flush();
        if (!f) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return Status::error(fmt::format("navmesh cache {}: cannot be written", path.string()));
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Status::error(
            fmt::format("navmesh cache {}: cannot be replaced ({})", path.string(), ec.message()));
    }
    return Status::ok();
}

}  // namespace hs::nav_detail

namespace hs {

std::filesystem::path navCacheFile(std::string_view sceneName, std::string_view contentDir) {
    if (sceneName.empty() || sceneName.front() == '.' ||
        sceneName.find_first_of("/\\") != std::string_view::npos)
        return {};
    const std::string base = userFolders::cache();
    if (base.empty()) return {};
    // One folder per content folder, so two installs or checkouts do not rebuild each other's.
    const uint64_t content = nav_detail::hashBytes(
        reinterpret_cast<const unsigned char*>(contentDir.data()), contentDir.size());
    std::string file(sceneName);
    file += ".navcache";
    return std::filesystem::path(base) / "navmesh" / fmt::format("{:016x}", content) / file;
}

}  // namespace hs
