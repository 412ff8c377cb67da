/* A plug-in with Melovia's three exports and nothing behind them but one plain modal window,
 * so that the host without Qt can be checked on its own: that it finds exports by name and
 * ordinal, notices a calling convention that leaves the stack pointer off (built with
 * STAND_IN_CDECL, ExecutePlugIn leaves its argument on the stack), and sees the window owned
 * by its own. Writes the settings file at unload, as the library does. */

#include <shlobj.h>
#include <windows.h>

#include <wchar.h>

/* The printing API's macro would rename the export. */
#undef GetForm

#if defined(STAND_IN_CDECL)
#define STAND_IN_CALL __cdecl
#else
#define STAND_IN_CALL __stdcall
#endif

static const int formClass = 0;
static BOOL windowOpen = FALSE;

static LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY)
        windowOpen = FALSE;
    return DefWindowProcW(window, message, w, l);
}

void STAND_IN_CALL ExecutePlugIn(LONG hostValue) {
    (void)hostValue;
    WNDCLASSW windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = formProcedure;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.lpszClassName = L"StandInForm";
    RegisterClassW(&windowClass);
    HWND owner = GetActiveWindow();
    HWND form = CreateWindowExW(0, L"StandInForm", L"Stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                NULL, NULL, GetModuleHandleW(NULL), NULL);
    SetWindowLongPtrW(form, GWLP_HWNDPARENT, (LONG_PTR)owner);
    if (owner != NULL)
        EnableWindow(owner, FALSE);
    ShowWindow(form, SW_SHOW);
    windowOpen = TRUE;
    MSG message;
    while (windowOpen && GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (owner != NULL)
        EnableWindow(owner, TRUE);
    UnregisterClassW(L"StandInForm", GetModuleHandleW(NULL));
}

const void* STAND_IN_CALL GetForm(void) {
    return &formClass;
}

LONG STAND_IN_CALL GetInterfaceVersion(void) {
    return 4;
}

/* The library's own settings file may be there already, so it keeps its content and only its
 * time is set; a new one holds settings with nothing set, which the library can read. */
static void writeSettings(void) {
    wchar_t path[MAX_PATH * 2];
    if (FAILED(SHGetFolderPathW(NULL, CSIDL_APPDATA, NULL, 0, path)))
        return;
    wcscat(path, L"\\Korvane");
    CreateDirectoryW(path, NULL);
    wcscat(path, L"\\Melovia.cfg");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        static const char empty[] = "object IniSFS: TIniSFS\r\nend\r\n";
        DWORD written = 0;
        WriteFile(file, empty, (DWORD)(sizeof empty - 1), &written, NULL);
    }
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    SetFileTime(file, NULL, NULL, &now);
    CloseHandle(file);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_DETACH)
        writeSettings();
    return TRUE;
}
