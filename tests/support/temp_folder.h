#pragma once
// Windows only: a fresh empty folder as the current directory for one test,
// removed with everything in it afterwards, and plain Win32 helpers to put
// bytes in its files and look at them without going through CFile.
#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        char saved[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, saved);
        m_saved = saved;
        for (unsigned n = GetTickCount();; ++n) {
            m_path = std::string(temp).append("tolvek-test-").append(std::to_string(GetCurrentProcessId()))
                         .append("-").append(std::to_string(n));
            if (CreateDirectoryA(m_path.c_str(), nullptr))
                break;
        }
        SetCurrentDirectoryA(m_path.c_str());
    }
    ~TempFolder() {
        SetCurrentDirectoryA(m_saved.c_str());
        RemoveTree(m_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The full path of `name` in the folder, as GetFullPathName gives it.
    static std::string FullPath(const char* name) {
        char path[MAX_PATH];
        const DWORD length = GetFullPathNameA(name, MAX_PATH, path, nullptr);
        return std::string(path, length);
    }
    static void Put(const char* name, const std::string& bytes) {
        const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD done = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
        CloseHandle(file);
    }
    // The bytes of `name`, or nothing when it cannot be read.
    static std::optional<std::string> Get(const char* name) {
        const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return std::nullopt;
        std::string bytes;
        char block[4096];
        DWORD done = 0;
        while (ReadFile(file, block, sizeof block, &done, nullptr) && done > 0)
            bytes.append(block, done);
        CloseHandle(file);
        return bytes;
    }
    // What the current folder holds, sorted; folders end with a backslash.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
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
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void RemoveTree(const std::string& folder) {
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name == "." || name == "..")
                    continue;
                const std::string path = folder + "\\" + name;
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path);
                else
                    DeleteFileA(path.c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::string m_path;
    std::string m_saved;
};
#endif
