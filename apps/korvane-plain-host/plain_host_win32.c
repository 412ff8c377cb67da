/* korvane-plain-host: calls the plug-in as Korvane does, with no Qt in the process before it.
 *
 *   korvane-plain-host [--plugin FILE] [--close-after MS] [/KVAppData DIR ...]
 *
 * Loads the library, finds the three exports by name and by ordinal, calls
 * GetInterfaceVersion and GetForm, then ExecutePlugIn(0) from this thread while a plain
 * Win32 window is active, and unloads the library. Every call goes through a __stdcall
 * pointer, and the stack pointer must be the same before and after it: a callee with another
 * calling convention would leave it off by its arguments' size. With --close-after the
 * overview is closed after that many milliseconds (0: the user closes it). Exit code 0 when
 * every check held. Korvane's own options are read by the plug-in from this command line. */

#include <shlobj.h>
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

typedef void(__stdcall* ExecutePlugInFunction)(LONG hostValue);
typedef const void*(__stdcall* GetFormFunction)(void);
typedef LONG(__stdcall* GetInterfaceVersionFunction)(void);

static int failures = 0;
static HWND hostWindow = NULL;
static HWND overviewWindow = NULL;
static HWND overviewOwner = NULL;
static BOOL hostWasDisabled = FALSE;
static UINT closeAfterMs = 0;

static void check(BOOL holds, const char* what) {
    printf("%s: %s\n", holds ? "ok" : "FAILED", what);
    if (!holds)
        ++failures;
    fflush(stdout);
}

/* Calls a __stdcall function with no argument or one 4-byte argument and answers how far the
 * stack pointer moved across the call. The registers that hold the stack pointer are ones the
 * callee must preserve; the compiler's own stack pointer is put back before it sees it again. */
static DWORD callStdcall(void (*function)(void), int withArgument, DWORD argument,
                         long* stackDelta) {
    DWORD result;
    DWORD before;
    DWORD after;
    DWORD ecx = argument;
    DWORD edx;
    if (withArgument) {
        __asm__ volatile("movl %%esp, %%esi\n\t"
                         "pushl %%ecx\n\t"
                         "call *%%ebx\n\t"
                         "movl %%esp, %%edi\n\t"
                         "movl %%esi, %%esp\n\t"
                         : "=a"(result), "=&S"(before), "=&D"(after), "+c"(ecx), "=d"(edx)
                         : "b"(function)
                         : "memory", "cc");
    } else {
        __asm__ volatile("movl %%esp, %%esi\n\t"
                         "call *%%ebx\n\t"
                         "movl %%esp, %%edi\n\t"
                         "movl %%esi, %%esp\n\t"
                         : "=a"(result), "=&S"(before), "=&D"(after), "+c"(ecx), "=d"(edx)
                         : "b"(function)
                         : "memory", "cc");
    }
    *stackDelta = (long)after - (long)before;
    return result;
}

/* The overview: a visible top-level window of this thread other than the host's own. */
static BOOL CALLBACK findOverview(HWND window, LPARAM unused) {
    (void)unused;
    if (window != hostWindow && IsWindowVisible(window) && GetWindow(window, GW_OWNER) != NULL) {
        overviewWindow = window;
        return FALSE;
    }
    return TRUE;
}

static LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_TIMER) {
        KillTimer(window, 1);
        EnumThreadWindows(GetCurrentThreadId(), findOverview, 0);
        hostWasDisabled = !IsWindowEnabled(hostWindow);
        if (overviewWindow != NULL) {
            overviewOwner = GetWindow(overviewWindow, GW_OWNER);
            PostMessageW(overviewWindow, WM_CLOSE, 0, 0);
        }
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

static HWND createHostWindow(void) {
    WNDCLASSW windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = hostWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.lpszClassName = L"KorvanePlainHost";
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, L"KorvanePlainHost", L"Korvane", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 640, 480, NULL, NULL, GetModuleHandleW(NULL), NULL);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    return window;
}

/* The plug-in's settings file; it is written at every unload. */
static BOOL settingsFile(wchar_t* path, size_t capacity) {
    wchar_t appData[MAX_PATH];
    if (FAILED(SHGetFolderPathW(NULL, CSIDL_APPDATA, NULL, 0, appData)))
        return FALSE;
    return _snwprintf(path, capacity, L"%ls\\Korvane\\Melovia.cfg", appData) > 0;
}

static BOOL lastWrite(const wchar_t* path, FILETIME* time) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return FALSE;
    *time = data.ftLastWriteTime;
    return TRUE;
}

static FARPROC exportByOrdinal(HMODULE library, WORD ordinal) {
    return GetProcAddress(library, (LPCSTR)(ULONG_PTR)ordinal);
}

/* Both ways of finding an export must give the same function. */
static FARPROC findExport(HMODULE library, const char* name, WORD ordinal) {
    FARPROC byName = GetProcAddress(library, name);
    FARPROC byOrdinal = exportByOrdinal(library, ordinal);
    char what[128];
    snprintf(what, sizeof what, "%s found by name and as ordinal %u, the same function", name,
             (unsigned)ordinal);
    check(byName != NULL && byName == byOrdinal, what);
    return byName;
}

static void callExports(HMODULE library) {
    FARPROC version = findExport(library, "GetInterfaceVersion", 3);
    FARPROC form = findExport(library, "GetForm", 2);
    FARPROC execute = findExport(library, "ExecutePlugIn", 1);
    if (version == NULL || form == NULL || execute == NULL)
        return;
    /* The typed pointers are what Korvane holds; the checked calls go through them, made by
     * hand as __stdcall calls so that the stack pointer is read right around the call. */
    GetInterfaceVersionFunction getInterfaceVersion =
        (GetInterfaceVersionFunction)(void (*)(void))version;
    GetFormFunction getForm = (GetFormFunction)(void (*)(void))form;
    ExecutePlugInFunction executePlugIn = (ExecutePlugInFunction)(void (*)(void))execute;

    long delta = 0;
    DWORD answer = callStdcall((void (*)(void))getInterfaceVersion, 0, 0, &delta);
    check(answer == 4, "GetInterfaceVersion answers 4");
    check(delta == 0, "GetInterfaceVersion leaves the stack pointer where it was");
    DWORD firstForm = callStdcall((void (*)(void))getForm, 0, 0, &delta);
    check(delta == 0, "GetForm leaves the stack pointer where it was");
    DWORD secondForm = callStdcall((void (*)(void))getForm, 0, 0, &delta);
    check(firstForm != 0 && firstForm == secondForm, "GetForm answers one non-null value");

    if (closeAfterMs > 0)
        SetTimer(hostWindow, 1, closeAfterMs, NULL);
    callStdcall((void (*)(void))executePlugIn, 1, 0, &delta);
    check(delta == 0, "ExecutePlugIn removes its one argument from the stack");
    if (closeAfterMs > 0) {
        check(overviewWindow != NULL, "the overview was shown, owned by a window");
        check(overviewOwner == hostWindow, "the overview is owned by the active host window");
        check(hostWasDisabled, "the host window was disabled while the overview was open");
        check(!IsWindow(overviewWindow), "the overview is destroyed when ExecutePlugIn returns");
    }
    check(IsWindowEnabled(hostWindow), "the host window is enabled again");
    answer = callStdcall((void (*)(void))getInterfaceVersion, 0, 0, &delta);
    check(answer == 4 && delta == 0, "GetInterfaceVersion answers 4 after the window");
    check(getInterfaceVersion() == 4 && getForm() == (const void*)(ULONG_PTR)firstForm,
          "the typed pointers called by the compiler answer the same");
}

int main(int argc, char** argv) {
    const char* pluginFile = "Melovia.dll";
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--plugin") == 0 && i + 1 < argc)
            pluginFile = argv[++i];
        else if (strcmp(argv[i], "--close-after") == 0 && i + 1 < argc)
            closeAfterMs = (UINT)strtoul(argv[++i], NULL, 10);
    }
    hostWindow = createHostWindow();
    check(GetActiveWindow() == hostWindow, "the host window is active");

    wchar_t settings[MAX_PATH * 2];
    FILETIME before = {0, 0};
    FILETIME after = {0, 0};
    const BOOL haveSettingsPath = settingsFile(settings, MAX_PATH * 2);
    const BOOL existedBefore = haveSettingsPath && lastWrite(settings, &before);

    HMODULE library = LoadLibraryA(pluginFile);
    if (library == NULL) {
        printf("FAILED: LoadLibrary %s: error %lu\n", pluginFile, GetLastError());
        return 2;
    }
    callExports(library);
    /* Older file systems count modification times in whole seconds. */
    if (existedBefore)
        Sleep(2100);
    check(FreeLibrary(library), "FreeLibrary");
    check(haveSettingsPath && lastWrite(settings, &after) &&
              (!existedBefore || CompareFileTime(&before, &after) < 0),
          "the settings file is written under the application-data folder at unload");
    printf("settings file: %ls\n", settings);
    DestroyWindow(hostWindow);
    printf("%s\n", failures == 0 ? "all checks held" : "some checks failed");
    return failures == 0 ? 0 : 1;
}
