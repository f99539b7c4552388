// CGraphFile: loading and saving whole graphs as JSON documents.
#include "cgraphfile.h"

#include "graphfilereader.h"
#include "graphfilewriter.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvo {
namespace datamodel {

namespace {

std::string Reason(int error)
{
    return std::strerror(error);
}

// What a file that is not a regular file is, for a refusal.
std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::string TooLarge()
{
    return "the file is larger than " + std::to_string(CGraphFile::kMaxFileBytes) + " bytes";
}

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    explicit FileDescriptor(int descriptor)
        : fd(descriptor)
    {
    }
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int fd;
};

// Opens a regular file of at most kMaxFileBytes. Anything else (a FIFO, a
// device, a directory, a larger file) is refused before a byte is read:
// opening does not wait for a FIFO's writer.
bool OpenRegularFile(const std::string& path, FileDescriptor& file, struct stat& info, std::string& problem)
{
    if (::stat(path.c_str(), &info) != 0) {
        problem = "cannot open the file: " + Reason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "cannot open the file: it is " + KindOf(info.st_mode) + ", not a regular file";
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > CGraphFile::kMaxFileBytes) {
        problem = TooLarge();
        return false;
    }
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file.fd < 0) {
        problem = "cannot open the file: " + Reason(errno);
        return false;
    }
    // The path may have been replaced between the two looks.
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "cannot open the file: it is " + KindOf(info.st_mode) + ", not a regular file";
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > CGraphFile::kMaxFileBytes) {
        problem = TooLarge();
        return false;
    }
    return true;
}

// The bytes of an open regular file, from its start, at most kMaxFileBytes.
bool ReadWholeFile(int fd, std::size_t sizeHint, std::string& bytes, std::string& problem)
{
    bytes.clear();
    bytes.reserve(std::min<std::size_t>(sizeHint, CGraphFile::kMaxFileBytes));
    char buffer[65536];
    off_t offset = 0;
    while (true) {
        ssize_t count = ::pread(fd, buffer, sizeof(buffer), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            problem = "cannot read the file: " + Reason(errno);
            return false;
        }
        if (count == 0)
            return true;
        if (bytes.size() + static_cast<std::size_t>(count) > CGraphFile::kMaxFileBytes) {
            problem = TooLarge();
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
}

// Whether a file is as it was when first looked at.
bool Unchanged(int fd, const struct stat& before)
{
    struct stat now;
    return ::fstat(fd, &now) == 0 && now.st_size == before.st_size && now.st_ino == before.st_ino
        && now.st_mtim.tv_sec == before.st_mtim.tv_sec && now.st_mtim.tv_nsec == before.st_mtim.tv_nsec
        && now.st_ctim.tv_sec == before.st_ctim.tv_sec && now.st_ctim.tv_nsec == before.st_ctim.tv_nsec;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// The file a save replaces: path itself, or the regular file a symbolic link
// leads to (the link stays). A target that exists must be a regular file.
bool SaveTarget(const std::string& path, std::string& target, mode_t& mode, bool& exists, std::string& problem)
{
    target = path;
    exists = false;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        problem = Reason(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        if (::stat(path.c_str(), &info) != 0) {
            problem = errno == ENOENT ? "it is a symbolic link to a file that does not exist" : Reason(errno);
            return false;
        }
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            problem = Reason(errno);
            return false;
        }
        target = resolved;
        std::free(resolved);
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "it is " + KindOf(info.st_mode) + "; a graph is saved only to a regular file";
        return false;
    }
    // A save replaces the file by a new one. A file nobody may write stays as
    // it is (even for a user whom permissions do not stop), and a file with
    // other hard links is not split from them with the old content.
    if ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
        problem = "the file is write-protected; save the graph under another name";
        return false;
    }
    if (info.st_nlink > 1) {
        problem = "the file has " + std::to_string(info.st_nlink - 1)
            + " other hard link(s), which a save would leave with the old content; save the graph under another name";
        return false;
    }
    exists = true;
    mode = info.st_mode & 07777;
    return true;
}

std::string DirectoryOf(const std::string& file)
{
    std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

mode_t NewFileMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string NameOf(const std::string& file)
{
    std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The temporary name of a save of target: short, whatever the length of
// target's own name, and the same for every save of that target, so that a
// save removes what a crash left of an earlier one (FNV-1a of the name).
std::string TemporaryName(const std::string& target)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : NameOf(target)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof(text), ".torvo-save-%016llx", static_cast<unsigned long long>(hash));
    std::string directory = DirectoryOf(target);
    return (directory == "/" ? "/" : directory + "/") + text;
}

// A new file for the bytes in target's directory: unnamed where the file
// system can make one (it is linked only once complete, so a crash while
// writing leaves nothing), else created under the temporary name.
bool WriteSynced(int fd, mode_t mode, const std::string& bytes)
{
    return ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

bool CloseChecked(FileDescriptor& file)
{
    int descriptor = file.fd;
    file.fd = -1;
    return ::close(descriptor) == 0;
}

// Writes the bytes to a file unnamed until it is complete, then links it
// under temporary. False, with nothing left, where the file system makes no
// unnamed files or the process cannot link one (no /proc, no privilege);
// failed is set when the write itself failed.
bool WriteUnnamed(const std::string& target, const std::string& temporary, mode_t mode, const std::string& bytes,
                  bool& failed)
{
    failed = false;
#ifdef O_TMPFILE
    FileDescriptor file(::open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.fd < 0)
        return false;
    if (!WriteSynced(file.fd, mode, bytes)) {
        failed = true;
        return false;
    }
    // Linking an open file by its descriptor needs /proc, or a privilege.
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    const bool linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0
                        || ::linkat(file.fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0;
    if (!linked)
        return false;
    if (!CloseChecked(file)) {
        failed = true;
        return false;
    }
    return true;
#else
    (void)target;
    (void)temporary;
    (void)mode;
    (void)bytes;
    return false;
#endif
}

// Writes the bytes to temporary itself, created anew.
bool WriteNamed(const std::string& temporary, mode_t mode, const std::string& bytes)
{
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    return file.fd >= 0 && WriteSynced(file.fd, mode, bytes) && CloseChecked(file);
}

// Writes bytes to a new file next to target, syncs it, renames it over
// target and syncs the directory, so that a failure at any step leaves the
// old file as it was and a crash leaves the old or the new one. A crash can
// leave at most the temporary name of this target, which the next save of it
// removes first.
bool ReplaceFile(const std::string& target, mode_t mode, const std::string& bytes, std::string& problem)
{
    const std::string temporary = TemporaryName(target);
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        problem = "cannot remove " + temporary + " left by an earlier save: " + Reason(errno);
        return false;
    }
    bool failed = false;
    bool ok = WriteUnnamed(target, temporary, mode, bytes, failed);
    if (!ok && !failed)
        ok = WriteNamed(temporary, mode, bytes);
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        problem = Reason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    FileDescriptor directory(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a directory (EINVAL); the file is in place.
    if (directory.fd >= 0 && ::fsync(directory.fd) != 0 && errno != EINVAL) {
        problem = "the file was written, but its directory could not be synced: " + Reason(errno);
        return false;
    }
    return true;
}

} // namespace

const std::uint64_t CGraphFile::kMaxItems;
const std::uint64_t CGraphFile::kMaxFileBytes;

std::unique_ptr<CGraph> CGraphFile::Load(const std::string& path, std::string* error)
{
    FileDescriptor file(-1);
    struct stat info;
    std::string problem;
    if (!OpenRegularFile(path, file, info, problem)) {
        if (error)
            *error = path + ": " + problem;
        return nullptr;
    }
    // Read in blocks, so that the file's bytes are never held beside the
    // graph they make; a file that is refused or changes meanwhile is read
    // again whole, which gives the exact reason.
    bool readWhole = false;
    {
        GraphFileReader reader(path, kMaxItems);
        std::string streamError;
        std::unique_ptr<CGraph> graph =
            reader.ReadFile(file.fd, static_cast<std::size_t>(info.st_size), &streamError, readWhole);
        if (!readWhole && Unchanged(file.fd, info)) {
            if (!graph && error)
                *error = streamError;
            return graph;
        }
    }
    std::string bytes;
    if (!ReadWholeFile(file.fd, static_cast<std::size_t>(info.st_size), bytes, problem)) {
        if (error)
            *error = path + ": " + problem;
        return nullptr;
    }
    return FromJson(bytes, path, error);
}

std::unique_ptr<CGraph> CGraphFile::FromJson(const std::string& bytes, const std::string& fileName,
                                             std::string* error, std::uint64_t maxItems, std::uint64_t maxBytes)
{
    GraphFileReader reader(fileName, maxItems);
    std::unique_ptr<CGraph> graph = reader.Read(bytes, error);
    if (!graph)
        return graph;
    const std::uint64_t saved = CompactSize(*graph);
    if (saved > maxBytes) {
        if (error)
            *error = fileName + ": the graph would save to " + std::to_string(saved) + " bytes, more than the "
                + std::to_string(maxBytes) + " a graph file may have";
        return nullptr;
    }
    return graph;
}

std::string CGraphFile::TemporaryPath(const std::string& file)
{
    return TemporaryName(file);
}

std::string CGraphFile::ToJson(const CGraph& graph, bool compact)
{
    return GraphFileWriter::Write(graph.GetStore(), compact);
}

std::uint64_t CGraphFile::CompactSize(const CGraph& graph)
{
    return GraphFileWriter::CompactSize(graph.GetStore());
}

bool CGraphFile::Save(const CGraph& graph, const std::string& path, std::string* error,
                      std::uint64_t maxBytes)
{
    std::string problem;
    std::string target;
    mode_t mode = 0;
    bool exists = false;
    bool ok = false;
    if (path.empty()) {
        problem = "no file name given";
    } else if (SaveTarget(path, target, mode, exists, problem)) {
        // A graph made near the item limit can take more bytes indented than
        // Load reads; it is then written without white space, which is the
        // same document. What Load would refuse even so is not written.
        std::string bytes = ToJson(graph);
        if (bytes.size() > maxBytes)
            bytes = ToJson(graph, true);
        if (bytes.size() > maxBytes)
            problem = "the graph makes " + std::to_string(bytes.size()) + " bytes, more than the "
                + std::to_string(maxBytes) + " a graph file may have";
        else
            ok = ReplaceFile(target, exists ? mode : NewFileMode(), bytes, problem);
    }
    if (!ok && error)
        *error = path + ": cannot write the file: " + problem;
    return ok;
}

} // namespace datamodel
} // namespace torvo
