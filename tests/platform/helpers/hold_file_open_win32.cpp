// Another program that has a song open, as an editor or a virus scanner has: holds FILE open
// for reading, letting others read it but neither write, delete nor rename it, and says so by
// creating FILE.held. Lets go once FILE.held is gone again (or after a minute).
//
//   hold_file_open FILE

#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    const std::wstring file = argv[1];
    const std::wstring marker = file + L".held";
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE told = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (told == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(told);
    for (int waited = 0; waited < 60000; waited += 20) {
        if (GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES)
            break;
        Sleep(20);
    }
    CloseHandle(held);
    return 0;
}
