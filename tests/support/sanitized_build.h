#pragma once
// Whether this program is built with the address sanitizer. Its allocator keeps freed
// blocks aside on purpose (to catch late uses) and shadows every byte, so resident
// sizes say nothing about what a program holds there.
namespace qvtest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

}  // namespace qvtest
