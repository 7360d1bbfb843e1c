/*
 * Registers the test classes with the archive and holds the helpers behind the suites.
 * Registration has to come first, since reading through a pointer finds the class by its stored
 * name.
 */
#include "tests/moldata/archive/ArchiveTestClasses.h"

#include <mutex>

namespace archive_test {

void RegisterTestClasses() {
    static std::once_flag once;
    // Suites may call this repeatedly; just the first call registers.
    std::call_once(once, [] {
        RegisterArchiveClass<Mark>("Mark");
        RegisterArchiveClass<Spot>("Spot");
        RegisterArchiveClass<Fixed>("Fixed");
        // The stored name differs from the C++ name LongNamed, and its 30 characters exceed what
        // stands as a plain word.
        RegisterArchiveClass<LongNamed>("LongNamedTestClassOfTheArchive");
        RegisterArchiveClass<Holder>("Holder");
        RegisterArchiveClass<OldHolder>("OldHolder");
        RegisterWrappedArchiveClass<Group, Group_wrapper>("Group");
        RegisterArchiveClass<Keeping>("Keeping");
        RegisterArchiveClass<Container>("Container");
    });
}

std::unique_ptr<CObject> ReadPointer(const std::string& bytes) {
    platform::MemFile file(bytes.data(), bytes.size());
    CRhArchive ar(file, CRhArchive::load);
    std::unique_ptr<CObject> obj;
    ar.XObjectPtr(obj);
    return obj;
}

std::string Crlf(const std::string& lines) {
    std::string out;
    for (const char c : lines) {
        if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace archive_test
