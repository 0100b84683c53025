// The pictures' bytes leave the resident memory once decoded, and read back unchanged; nothing
// else is ever handed back.
#include <QtTest>

#include <cstdint>
#include <memory>
#include <numeric>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "ui/pictures.h"
#include "ui/read_only_pages.h"

using tarvolin::ui::HandBackReadOnlyPages;

namespace {
// The first and last page numbers of [begin, begin + size).
std::pair<std::uintptr_t, std::uintptr_t> Pages(const void* begin, qsizetype size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    return {address / page, (address + size - 1) / page};
}

int PageCount(const void* begin, qsizetype size) {
    const auto [first, last] = Pages(begin, size);
    return static_cast<int>(last - first + 1);
}

// Counts the pages of [begin, begin + size) that are mapped into this process (the "present"
// bit of /proc/self/pagemap, which a process may read of itself).
int PresentPages(const void* begin, qsizetype size) {
    const int fd = open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0) return -1;
    int present = 0;
    const auto [first, last] = Pages(begin, size);
    for (std::uintptr_t p = first; p <= last; ++p) {
        std::uint64_t entry = 0;
        if (pread(fd, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) != sizeof entry) {
            present = -1;
            break;
        }
        present += static_cast<int>(entry >> 63);
    }
    close(fd);
    return present;
}

unsigned Sum(const uchar* bytes, qsizetype size) {
    return std::accumulate(bytes, bytes + size, 0u);
}

int counter = 42; // in the writable data: 42 in the program file
} // namespace

class ReadOnlyPagesTest : public QObject {
    Q_OBJECT
  private slots:
    void aPicturesBytesGoBackAndReadTheSame() {
        // Reading the title picture maps its bytes (as the welcome window does).
        QVERIFY(!tarvolin::ui::LoadPicture(QStringLiteral("intro"), 1.0).isNull());
        const QResource resource(QStringLiteral(":/intro.png"));
        const uchar* bytes = resource.data();
        const qsizetype size = resource.size();
        QVERIFY(bytes != nullptr && size > 100'000);
        const unsigned sum = Sum(bytes, size);
        // The inner pages: the first and last may be shared with other data.
        const uchar* inner = bytes + 4096;
        const qsizetype innerSize = size - 2 * 4096;
        QCOMPARE(PresentPages(inner, innerSize), PageCount(inner, innerSize));

        QVERIFY2(HandBackReadOnlyPages(bytes) >= size - 2 * 4096, "the whole picture goes back");
        QCOMPARE(PresentPages(inner, innerSize), 0);
        QCOMPARE(Sum(bytes, size), sum);
        QVERIFY(PresentPages(inner, innerSize) > 0);
    }

    void nothingWritableOrRunnableGoesBack() {
        counter = 7;
        auto onHeap = std::make_unique<int>(9);
        QCOMPARE(HandBackReadOnlyPages(&counter), 0L);
        QCOMPARE(HandBackReadOnlyPages(onHeap.get()), 0L);
        QCOMPARE(HandBackReadOnlyPages(reinterpret_cast<const void*>(&PresentPages)), 0L);
        QCOMPARE(HandBackReadOnlyPages(nullptr), 0L);
        // Dropped pages would read back as the file's 42 and the heap's zero.
        QCOMPARE(counter, 7);
        QCOMPARE(*onHeap, 9);
    }
};

QTEST_MAIN(ReadOnlyPagesTest)
#include "read_only_pages_test.moc"
