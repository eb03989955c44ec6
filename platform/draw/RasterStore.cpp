#include "platform/draw/RasterStore.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

// What rasterising costs, measured on the shipped art: parsing takes ~80 µs per KB of SVG
// (bg_farm, 100 KB, takes 8 ms even for a 64-pixel probe; 11 KB of bg_level 1.5 ms) and drawing
// ~10–15 ns per pixel asked (an icon of 1 KB takes 0.2 ms at 64², 1 ms at 256², 11–15 ms at
// 1024²). Reading a kept raster back takes some 30 µs and ~0.7 ns a byte (bg_farm: 1.5 ms for
// 559 × 1024, against 45 ms to draw it; its probe 35 µs, against 8.7 ms). From 8 KB
// of SVG or 256² pixels art takes a millisecond or more, several times its reading; smaller art
// is drawn about as fast as it is read, and would only fill the folder.
constexpr uint64_t COSTLY_SOURCE_BYTES = 8u << 10;
constexpr int64_t COSTLY_PIXELS = int64_t{256} * 256;
constexpr int MAX_SIDE = 16384;
constexpr size_t MAX_FILE_NAME = 200;  // of the escaped sprite name, well within a file name's limit
constexpr char EXTENSION[] = ".raster";
constexpr char TEMPORARY[] = ".tmp";
// A temporary file this old was left by a run that ended while writing it.
constexpr auto ABANDONED = std::chrono::minutes(1);

// The file: this header, the sprite's name, the pixels (rows packed), the checksum of all
// before it. Raised whenever the layout changes, so older files read as foreign.
constexpr char MAGIC[8] = {'C', 'F', 'R', 'A', 'S', 'T', '0', '1'};
struct Header {
    char magic[8];
    uint64_t sourceBytes;
    int64_t sourceModified;
    uint32_t imageVersion, sdlVersion;  // of the build that drew the pixels
    uint32_t format;
    int32_t askedWidth, askedHeight;
    int32_t width, height;
    uint32_t nameBytes;
};
static_assert(sizeof(Header) == 56, "no padding: the header is written as it is in memory");

uint64_t PixelBytes(int width, int height) { return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4; }
uint64_t FileBytes(const Header& h) { return sizeof(Header) + h.nameBytes + PixelBytes(h.width, h.height) + 8; }

uint32_t Packed(const SDL_version& v) { return static_cast<uint32_t>(v.major) << 16 | v.minor << 8 | v.patch; }
uint32_t ImageVersion() { return Packed(*IMG_Linked_Version()); }
uint32_t SdlVersion() {
    SDL_version v;
    SDL_GetVersion(&v);
    return Packed(v);
}

// FNV-1a over 64-bit words: each step is a xor and a multiplication by an odd number, both
// one-to-one, so a damaged word always changes the sum; a tenth of the time of byte steps.
constexpr uint64_t SUM_START = 14695981039346656037ull;
uint64_t Sum(uint64_t sum, const void* data, size_t bytes) {
    constexpr uint64_t PRIME = 1099511628211ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; p += 8, bytes -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        sum = (sum ^ word) * PRIME;
    }
    for (; bytes > 0; ++p, --bytes) sum = (sum ^ *p) * PRIME;
    return sum;
}

// The checksum a file ends with: over its header, the sprite's name and the pixels.
uint64_t FileSum(const Header& h, const std::string& name, const void* pixels) {
    return Sum(Sum(Sum(SUM_START, &h, sizeof h), name.data(), name.size()), pixels, PixelBytes(h.width, h.height));
}

// All `bytes` through `transfer` (read or write), resumed after a signal; false on an error or
// an early end.
template <class Byte, class Transfer>
bool Whole(int fd, Byte* data, size_t bytes, Transfer transfer) {
    auto* p = reinterpret_cast<std::conditional_t<std::is_const_v<Byte>, const char, char>*>(data);
    while (bytes > 0) {
        const ssize_t done = transfer(fd, p, bytes);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        p += done, bytes -= static_cast<size_t>(done);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t bytes) { return Whole(fd, data, bytes, ::read); }
bool WriteAll(int fd, const void* data, size_t bytes) { return Whole(fd, data, bytes, ::write); }

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Why a kept file cannot be used: damaged (or not ours), or sound but made from other art.
struct Problem {
    bool damaged = true;
    std::string reason;
};

// The raster in an open file, checked throughout; nullptr with the problem otherwise.
SDL_Surface* Read(int fd, const std::string& name, int width, int height, const RasterStore::Source& source,
                  Problem& problem) {
    struct stat st {};
    Header h{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem.reason = "is not a file";
        return nullptr;
    }
    if (!ReadAll(fd, &h, sizeof h) || std::memcmp(h.magic, MAGIC, sizeof MAGIC) != 0) {
        problem.reason = "is not a raster of this game";
        return nullptr;
    }
    if (h.width < 1 || h.width > MAX_SIDE || h.height < 1 || h.height > MAX_SIDE || h.nameBytes > MAX_FILE_NAME ||
        SDL_BYTESPERPIXEL(h.format) != 4 || static_cast<uint64_t>(st.st_size) != FileBytes(h)) {
        problem.reason = "is cut short or its header is damaged";
        return nullptr;
    }
    std::string stored(h.nameBytes, '\0');
    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, h.format);
    uint64_t sum = 0;
    if (!raster || raster->pitch != h.width * 4 || !ReadAll(fd, stored.data(), stored.size()) ||
        !ReadAll(fd, raster->pixels, PixelBytes(h.width, h.height)) || !ReadAll(fd, &sum, sizeof sum)) {
        problem.reason = raster ? "cannot be read" : fmt::format("holds pixels of no known format ({})", h.format);
    } else if (FileSum(h, stored, raster->pixels) != sum) {
        problem.reason = "fails its checksum";
    } else if (stored != name || h.askedWidth != width || h.askedHeight != height) {
        problem.reason = "holds another sprite";
    } else if (h.imageVersion != ImageVersion() || h.sdlVersion != SdlVersion()) {
        problem = {false, "was drawn by another build of the rasteriser"};
    } else if (h.sourceBytes != source.bytes || h.sourceModified != source.modified) {
        problem = {false, "was made from older art"};
    } else {
        return raster;
    }
    SDL_FreeSurface(raster);
    return nullptr;
}

// The files and folders reported in this run: each is reported once, whichever store met it
// (a screenshot has one of its own), until a sound file replaces it.
std::unordered_set<std::string>& Reported() {
    static std::unordered_set<std::string> reported;
    return reported;
}

}  // namespace

void RasterStore::SetFolder(const std::string& persistentPath) {
    if (persistentPath == mPersistent) return;  // asked every frame
    mPersistent = persistentPath;
    mParent = persistentPath.empty() ? "" : persistentPath + "/cache";
    mFolder = persistentPath.empty() ? "" : mParent + "/sprites";
    mMade = false;
    mWritable = !persistentPath.empty();
}

bool RasterStore::Wants(const std::string& svgPath, int width, int height, Source& source) const {
    struct stat st {};
    if (mFolder.empty() || ::stat(svgPath.c_str(), &st) != 0) return false;
    source = {static_cast<uint64_t>(st.st_size),
              static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + static_cast<int64_t>(st.st_mtim.tv_nsec)};
    return source.bytes >= COSTLY_SOURCE_BYTES || static_cast<int64_t>(width) * height >= COSTLY_PIXELS;
}

std::string RasterStore::FileOf(const std::string& name, int width, int height) const {
    if (mFolder.empty() || name.empty()) return {};
    // All but letters, digits, '-' and '_' escaped, '/' and '.' too: no name leaves the folder.
    std::string file;
    for (unsigned char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        file += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    if (file.size() > MAX_FILE_NAME) return {};
    return fmt::format("{}/{}@{}x{}{}", mFolder, file, width, height, EXTENSION);
}

SDL_Surface* RasterStore::Find(const std::string& name, int width, int height, const Source& source) {
    const std::string path = FileOf(name, width, height);
    if (path.empty()) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Reject(path, true, errno == ELOOP ? "is a link" : std::strerror(errno));
        return nullptr;
    }
    Problem problem;
    SDL_Surface* raster = Read(fd, name, width, height, source, problem);
    if (raster) ::futimens(fd, nullptr);  // its last use
    ::close(fd);
    if (!raster) Reject(path, problem.damaged, problem.reason);
    return raster;
}

void RasterStore::Keep(const std::string& name, int width, int height, const Source& source,
                       const SDL_Surface* raster) {
    const std::string path = FileOf(name, width, height);
    if (!mWritable || path.empty() || raster->format->BytesPerPixel != 4 || raster->pitch != raster->w * 4) return;
    Header h{};
    std::memcpy(h.magic, MAGIC, sizeof MAGIC);
    h.sourceBytes = source.bytes, h.sourceModified = source.modified;
    h.imageVersion = ImageVersion(), h.sdlVersion = SdlVersion();
    h.format = raster->format->format;
    h.askedWidth = width, h.askedHeight = height;
    h.width = raster->w, h.height = raster->h;
    h.nameBytes = static_cast<uint32_t>(name.size());
    if (FileBytes(h) > mBound || !MakeFolder()) return;
    const uint64_t sum = FileSum(h, name, raster->pixels);

    // Written aside and renamed into place: a run that ends halfway leaves no part of a file
    // under the real name. Not synced: a file lost to a power cut fails its checksum.
    const std::string temporary = fmt::format("{}.{}{}", path, ::getpid(), TEMPORARY);
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteAll(fd, &h, sizeof h) && WriteAll(fd, name.data(), name.size()) &&
                   WriteAll(fd, raster->pixels, PixelBytes(h.width, h.height)) && WriteAll(fd, &sum, sizeof sum);
    const int error = errno;
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Disable(mFolder, std::strerror(written ? errno : error));
        ::unlink(temporary.c_str());
        return;
    }
    Reported().erase(path);  // a file damaged again is reported again
    Evict(path);
}

bool RasterStore::MakeFolder() {
    if (mMade) return true;
    for (const std::string& folder : {mParent, mFolder}) {
        struct stat st {};
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            Disable(folder, std::strerror(errno));
            return false;
        }
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            Disable(folder, S_ISLNK(st.st_mode) ? "it is a link" : "it is not a folder");
            return false;
        }
    }
    return mMade = true;
}

void RasterStore::Disable(const std::string& folder, const std::string& reason) {
    mWritable = false;
    if (Reported().insert(folder).second)
        Log::Write(LogLevel::Warning,
                   fmt::format("Rasterised art cannot be kept in {} ({}): it is drawn afresh", folder, reason));
}

void RasterStore::Reject(const std::string& path, bool damaged, const std::string& reason) {
    if (Reported().insert(path).second)
        Log::Write(damaged ? LogLevel::Warning : LogLevel::Info,
                   fmt::format("Kept raster {} {}: it is made anew", path, reason));
    ::unlink(path.c_str());
}

void RasterStore::Evict(const std::string& kept) const {
    namespace fs = std::filesystem;
    struct File {
        fs::path path;
        uint64_t bytes;
        fs::file_time_type used;
    };
    std::vector<File> files;
    uint64_t total = 0;
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(mFolder, ec)) {
        const std::string file = entry.path().filename().string();
        std::error_code fileError;
        const fs::file_time_type used = entry.last_write_time(fileError);
        if (fileError || !entry.is_regular_file(fileError)) continue;
        if (EndsWith(file, TEMPORARY) && now - used > ABANDONED) fs::remove(entry.path(), fileError);
        if (!EndsWith(file, EXTENSION)) continue;
        files.push_back({entry.path(), entry.file_size(fileError), used});
        total += files.back().bytes;
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
    for (const File& file : files) {
        if (total <= mBound) break;
        if (file.path == kept || !fs::remove(file.path, ec)) continue;
        total -= file.bytes;
    }
}

}  // namespace platform
