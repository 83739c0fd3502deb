#include "control_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <locale.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "system_error.h"

// This program's own ELF header, as the linker names it: what a library must match to load here.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace glyphfeed {

namespace {

// What dlopen would refuse in the file's header, told before it is asked: for a library of another
// processor it would only say that no such file exists.
std::optional<ErrorMeaning> headerFault(const std::vector<std::uint8_t>& start)
{
    if (start.size() < SELFMAG || std::memcmp(start.data(), ELFMAG, SELFMAG) != 0 || start.size() <= EI_DATA)
        return ErrorMeaning::NotALibrary;
    if (start[EI_CLASS] != __ehdr_start.e_ident[EI_CLASS])
        return ErrorMeaning::OtherWordSize;
    ElfW(Ehdr) header;
    if (start.size() < sizeof header)
        return ErrorMeaning::NotALibrary;
    std::memcpy(&header, start.data(), sizeof header);
    if (header.e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA] || header.e_machine != __ehdr_start.e_machine)
        return ErrorMeaning::OtherProcessor;
    if (header.e_type != ET_DYN)
        return ErrorMeaning::NotALibrary;
    return std::nullopt;
}

// glibc words dlerror's sentence in the thread's locale; in the C locale it has the shape read below.
class CLocaleScope {
public:
    CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(c_)) {}
    ~CLocaleScope()
    {
        uselocale(previous_);
        if (c_)
            freelocale(c_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

// dlopen tells what failed only in a sentence: "NAME: undefined symbol: SYMBOL[, version V]" for a
// symbol no library has, "NAME: cannot open shared object file: REASON" for a library it needs and
// does not find. Anything else is given as it said it.
std::string loaderFailureText(const std::string& path, const std::string& said)
{
    constexpr std::string_view kUndefined = ": undefined symbol: ";
    constexpr std::string_view kNotFound = ": cannot open shared object file: ";
    if (const std::size_t at = said.find(kUndefined); at != std::string::npos) {
        const std::string symbol = said.substr(at + kUndefined.size());
        return errorMeaningText(ErrorMeaning::MissingSymbol, symbol.substr(0, symbol.find(',')));
    }
    if (const std::size_t at = said.find(kNotFound); at != std::string::npos && said.compare(0, at, path) != 0)
        return errorMeaningText(ErrorMeaning::MissingLibrary, said.substr(0, at));
    return said;
}

}  // namespace

bool ControlLibrary::isFullPath(const std::string& path) { return path.starts_with('/'); }

std::unique_ptr<ControlLibrary> ControlLibrary::load(const std::string& path, const std::vector<std::uint8_t>& start,
                                                     std::string& reason)
{
    if (!isFullPath(path))
        return nullptr;
    if (const std::optional<ErrorMeaning> fault = headerFault(start)) {
        reason = errorMeaningText(*fault);
        return nullptr;
    }
    const CLocaleScope cLocale;
    // Everything resolved at once, as a control whose imports are missing must not load half-way.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* said = dlerror();
        reason = said ? loaderFailureText(path, said) : path;
        return nullptr;
    }
    return std::unique_ptr<ControlLibrary>(new ControlLibrary(handle));
}

ControlLibrary::~ControlLibrary() { dlclose(handle_); }

void* ControlLibrary::entry(const char* name) const
{
    dlerror();
    return dlsym(handle_, name);
}

}  // namespace glyphfeed
