// Keeps the platform library non-empty until its first service lands.
namespace melovia::platform {
int platformLibraryAnchor() { return 0; }
} // namespace melovia::platform
