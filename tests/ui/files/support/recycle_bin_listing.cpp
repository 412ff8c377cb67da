/*
 * Lists the Windows recycle bin through the shell's COM interfaces: it binds to the bin's folder,
 * walks its items and turns two detail columns of each into text. If the bin cannot be reached or
 * enumerated the list is empty, so callers cannot tell that from an empty bin.
 */
#include "recycle_bin_listing.h"

#ifdef Q_OS_WIN

#include <windows.h>

#include <shlobj.h>

namespace melovia::ui::testing {

namespace {

QString text(STRRET& value, PCUITEMID_CHILD item) {
    switch (value.uType) {
    case STRRET_WSTR: {
        const QString result = QString::fromWCharArray(value.pOleStr);
        // The shell allocates this form for the caller, so it is freed once copied.
        CoTaskMemFree(value.pOleStr);
        return result;
    }
    case STRRET_OFFSET:
        // Here the text lies inside the item itself, so the item must not be freed before this
        // call.
        return QString::fromLocal8Bit(reinterpret_cast<const char*>(item) + value.uOffset);
    case STRRET_CSTR:
        return QString::fromLocal8Bit(value.cStr);
    default:
        return {};
    }
}

QString column(IShellFolder2* bin, PCUITEMID_CHILD item, UINT index) {
    SHELLDETAILS details{};
    return SUCCEEDED(bin->GetDetailsOf(item, index, &details)) ? text(details.str, item)
                                                               : QString();
}

} // namespace

QList<RecycledItem> recycleBinItems() {
    QList<RecycledItem> items;
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)))
        return items;
    PIDLIST_ABSOLUTE binLocation = nullptr;
    IShellFolder2* bin = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &binLocation)))
        desktop->BindToObject(binLocation, nullptr, IID_PPV_ARGS(&bin));
    CoTaskMemFree(binLocation);
    desktop->Release();
    if (bin == nullptr)
        return items;
    IEnumIDList* children = nullptr;
    // Compared with S_OK, not SUCCEEDED: S_FALSE also counts as success but comes without an
    // enumerator.
    if (bin->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                         &children) == S_OK) {
        PITEMID_CHILD item = nullptr;
        while (children->Next(1, &item, nullptr) == S_OK) {
            // The bin's first two columns: the name and the original location.
            items.append({column(bin, item, 0), column(bin, item, 1)});
            CoTaskMemFree(item);
        }
        children->Release();
    }
    bin->Release();
    return items;
}

} // namespace melovia::ui::testing

#endif
