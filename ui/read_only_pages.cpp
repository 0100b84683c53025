#include "ui/read_only_pages.h"

#include <cstdint>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvolin::ui {

namespace {
struct Segment {
    std::uintptr_t address;
    std::uintptr_t begin = 0, end = 0;
};

// Finds the loaded segment that holds `address`, and keeps it only if it is read-only data
// with all of its bytes from the file: such pages are never written, not even by the
// relocations (those go to a writable segment, made read-only after).
int FindSegment(dl_phdr_info* info, size_t, void* data) {
    auto* s = static_cast<Segment*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t end = begin + ph.p_memsz;
        if (s->address < begin || s->address >= end) continue;
        if (ph.p_flags == PF_R && ph.p_filesz == ph.p_memsz) {
            s->begin = begin;
            s->end = end;
        }
        return 1;
    }
    return 0;
}
} // namespace

long HandBackReadOnlyPages(const void* inside) {
    Segment s{reinterpret_cast<std::uintptr_t>(inside)};
    if (inside == nullptr || dl_iterate_phdr(FindSegment, &s) == 0 || s.begin == s.end) return 0;
    // Whole pages inside the segment only: a page it shares with its neighbour stays.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (s.begin + page - 1) / page * page;
    const std::uintptr_t end = s.end / page * page;
    if (end <= begin) return 0;
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) != 0) return 0;
    return static_cast<long>(end - begin);
}

} // namespace tarvolin::ui
