#pragma once
// Storage for a large buffer read a little all over every frame, in 2 MB pages where the
// system gives them. In a virtual machine each 4 KB page a frame touches after a sleep costs
// a walk of two page tables; the still layer's rows, a page apart, cost a part more than its
// pixels did.
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace eng::sdl {

template <class T>
struct HugePages {
    using value_type = T;
    static constexpr std::size_t kPage = std::size_t{2} << 20;
    // Below this the rounding up would cost more memory than the pages save.
    static constexpr std::size_t kLeast = std::size_t{1} << 20;

    HugePages() = default;
    template <class U>
    HugePages(const HugePages<U>&) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLeast) return static_cast<T*>(::operator new(bytes));
        const std::size_t whole = (bytes + kPage - 1) / kPage * kPage;
        void* p = std::aligned_alloc(kPage, whole);
        if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(p, whole, MADV_HUGEPAGE);   // a hint: without it the pages are small, and right
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) {
        if (n * sizeof(T) < kLeast) ::operator delete(p);
        else std::free(p);
    }
    template <class U>
    bool operator==(const HugePages<U>&) const { return true; }
};

} // namespace eng::sdl
