/*
 * Creates a uniquely named folder under the system's temporary folder and makes it the process's
 * current directory; the destructor goes back and deletes the tree. The static helpers need no
 * object: they resolve relative names against whatever directory is current at the call. That
 * directory belongs to the whole process, so lifetimes must nest, the inner object ending first,
 * and threads share the change.
 */
#pragma once
// A fresh empty folder as the current directory for one test, removed with
// everything in it afterwards, and plain system calls (Win32 or POSIX) to put
// bytes in its files and look at them without going through CFile.
#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        // Read before Enter, since afterwards the way back would be lost.
        m_saved = Current();
#ifdef _WIN32
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // A name already taken makes CreateDirectoryA fail, so n counts up from the tick count:
        // with 5000 taken, 5001 is tried. The process id keeps test programs running side by side
        // apart.
        for (unsigned n = GetTickCount();; ++n) {
            m_path = std::string(temp).append("tolvek-test-").append(std::to_string(GetCurrentProcessId()))
                         .append("-").append(std::to_string(n));
            if (CreateDirectoryA(m_path.c_str(), nullptr))
                break;
        }
#else
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tolvek-test-XXXXXX";
        // mkdtemp replaces the X's inside pattern itself, so pattern holds the real name once the
        // call succeeds. On failure m_path is empty, and RemoveTree then does nothing.
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
#endif
        Enter(m_path);
    }
    ~TempFolder() {
        // The folder must be left first: Windows does not remove a directory that is a process's
        // current one.
        Enter(m_saved);
        RemoveTree(m_path);
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // Makes folder `name` in the current folder.
    static bool MakeFolder(const char* name) {
#ifdef _WIN32
        return CreateDirectoryA(name, nullptr) != 0;
#else
        return mkdir(name, 0777) == 0;
#endif
    }

    // The full path of `name` in the current folder.
    static std::string FullPath(const char* name) {
#ifdef _WIN32
        char path[MAX_PATH];
        const DWORD length = GetFullPathNameA(name, MAX_PATH, path, nullptr);
        return std::string(path, length);
#else
        return Current() + "/" + name;
#endif
    }
    // An existing file is replaced whole. Binary mode keeps "\n" from becoming "\r\n" on Windows,
    // so the file holds exactly these bytes.
    static void Put(const char* name, const std::string& bytes) {
        std::FILE* file = std::fopen(name, "wb");
        if (!file)
            return;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    // The bytes of `name`, or nothing when it cannot be read.
    static std::optional<std::string> Get(const char* name) {
#ifdef _WIN32
        // Shared for reading, so that a test can look at a file the program holds.
        const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return std::nullopt;
        std::string bytes;
        char block[4096];
        DWORD done = 0;
        // At the end of the file ReadFile succeeds with 0 bytes, hence the second test: 5000 bytes
        // arrive as 4096, 904, then 0. An empty file gives an empty string, not nullopt.
        while (ReadFile(file, block, sizeof block, &done, nullptr) && done > 0)
            bytes.append(block, done);
        CloseHandle(file);
        return bytes;
#else
        struct stat st;
        // Folders are refused here because fopen can open one for reading on Linux, which would
        // look like an empty file.
        if (stat(name, &st) != 0 || S_ISDIR(st.st_mode))
            return std::nullopt;
        std::FILE* file = std::fopen(name, "rb");
        if (!file)
            return std::nullopt;
        std::string bytes;
        char block[4096];
        size_t done = 0;
        while ((done = std::fread(block, 1, sizeof block, file)) > 0)
            bytes.append(block, done);
        std::fclose(file);
        return bytes;
#endif
    }
    // What the current folder holds, sorted; folders end with a slash (a
    // backslash on Windows).
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
#ifdef _WIN32
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA("*", &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? name + "\\" : name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
#else
        DIR* folder = opendir(".");
        if (!folder)
            return names;
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            struct stat st;
            // stat follows links, so a link to a folder gets the slash too; a dangling link fails
            // stat and is listed plain.
            if (name != "." && name != "..")
                names.push_back(stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? name + "/" : name);
        }
        closedir(folder);
#endif
        // The system's order is not fixed. The ending slash takes part in the comparison: "a.txt"
        // comes before "a/", as '.' is 0x2E and '/' 0x2F.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static std::string Current() {
#ifdef _WIN32
        char path[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, path);
        return path;
#else
        char path[PATH_MAX];
        return getcwd(path, sizeof path) ? path : "/";
#endif
    }
    static void Enter(const std::string& folder) {
#ifdef _WIN32
        SetCurrentDirectoryA(folder.c_str());
#else
        // A failed change is printed and leaves the current directory as it was.
        if (chdir(folder.c_str()) != 0)
            std::perror(folder.c_str());
#endif
    }
    // Works depth first, because a folder can be removed only once it is empty.
    static void RemoveTree(const std::string& folder) {
        if (folder.empty())
            return;
#ifdef _WIN32
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name == "." || name == "..")
                    continue;
                const std::string path = folder + "\\" + name;
                // DeleteFileA refuses read-only files, so the attribute is cleared first; the
                // folder test below still uses what the search found.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    DeleteFileA(path.c_str());
            } while (FindNextFileA(search, &found));
            // Closed before the removal, as an open search keeps the folder in use.
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
#else
        // A test may have taken its folder's permissions away; listing and unlinking need them
        // back.
        chmod(folder.c_str(), 0700);
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                const std::string path = folder + "/" + name;
                struct stat st;
                // lstat does not follow links: a link to a folder is unlinked itself, and the
                // contents of its target stay untouched.
                if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                    RemoveTree(path);
                else
                    unlink(path.c_str());
            }
            closedir(dir);
        }
        rmdir(folder.c_str());
#endif
    }

    std::string m_path;
    std::string m_saved;
};
