/*
 * Checks that registerControlAt, given a file that cannot load as a control, reports NotLoaded
 * with words naming what the file is, and holds no library. Each row's place function makes the
 * file under kControlFileName in a fresh scratch directory. Several rows copy the fixture that
 * registers and overwrite one ELF header field, so that single field is why it fails.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <elf.h>
#include <filesystem>
#include <fstream>

#include "control_cases.h"
#include "control_registration.h"
#include "error_words.h"
#include "scratch_directory.h"

namespace glyphfeed {

namespace {

using namespace error_words;

// A copy of the control that registers with `bytes` written over its header at `offset`: what a file
// built for another machine, or not as a library, has there.
void placeAlteredLibrary(const std::filesystem::path& control, std::streamoff offset, const std::string& bytes)
{
    // The first case is the one that registers, so only the overwritten bytes can make the copy
    // fail.
    std::filesystem::copy_file(fixtureLibrary(controlCases().front().library), control);
    // in|out without trunc keeps the file whole; the write replaces just bytes.size() bytes at
    // offset.
    std::fstream file(control, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A processor that is not this machine's, as the little-endian half-word of an ELF header.
std::string otherMachine()
{
    std::ifstream self("/proc/self/exe", std::ios::binary);
    Elf64_Ehdr header{};
    self.read(reinterpret_cast<char*>(&header), sizeof header);
    // Reads this program's own header; it chooses x86-64 unless the machine is AArch64, so the
    // result never matches the running processor.
    const Elf64_Half other = header.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
    // Low byte first: EM_X86_64, 62, becomes the bytes 62 and 0.
    return {static_cast<char>(other & 0xFF), static_cast<char>(other >> 8)};
}

struct LoaderCase {
    const char* name;
    void (*place)(const std::filesystem::path& control);
    std::string reason;
};

// Lets gtest print a failing row by its name rather than its raw bytes.
void PrintTo(const LoaderCase& row, std::ostream* out) { *out << row.name; }

const LoaderCase kLoaderCases[] = {
    {"Folder", [](const std::filesystem::path& control) { std::filesystem::create_directory(control); },
     "是文件夹，不是库文件"},
    // The loader would wait on a FIFO for a writer that never comes.
    {"Fifo", [](const std::filesystem::path& control) { ::mkfifo(control.c_str(), 0600); },
     "是命名管道 (FIFO)，不是库文件"},
    {"EmptyFile", [](const std::filesystem::path& control) { std::ofstream{control}; }, kNotALibrary},
    {"ObjectFile", [](const std::filesystem::path& control) { placeAlteredLibrary(control, EI_NIDENT, {ET_REL, 0}); },
     kNotALibrary},
    {"ThirtyTwoBitLibrary",
     [](const std::filesystem::path& control) { placeAlteredLibrary(control, EI_CLASS, {ELFCLASS32}); },
     kOtherWordSize},
    {"LibraryOfAnotherProcessor",
     [](const std::filesystem::path& control) {
         // e_machine follows e_type, one half-word further on.
         placeAlteredLibrary(control, EI_NIDENT + sizeof(Elf64_Half), otherMachine());
     },
     kOtherProcessor},
    {"SymbolNoLibraryHas",
     [](const std::filesystem::path& control) { std::filesystem::copy_file(FIXTURE_UNDEFINED, control); },
     std::string(kMissingSymbol) + " glyphfeedFixtureElsewhere"},
    {"LibraryNotBesideIt",
     [](const std::filesystem::path& control) { std::filesystem::copy_file(FIXTURE_NEEDS_LIBRARY, control); },
     std::string(kMissingLibrary) + " " + FIXTURE_DEPENDENCY},
};

class ControlThatDoesNotLoad : public testing::TestWithParam<LoaderCase> {};

}  // namespace

TEST_P(ControlThatDoesNotLoad, IsToldWhatItIsInsteadOfTheLoadersSentence)
{
    const ScratchDirectory directory("ctlsetup-test");
    const std::filesystem::path control = directory.path() / kControlFileName;
    GetParam().place(control);

    const Registration registration = registerControlAt(control.string());

    EXPECT_EQ(registration.outcome, RegistrationOutcome::NotLoaded);
    EXPECT_EQ(registration.loaderText, GetParam().reason);
    // A file that did not load must leave nothing held.
    EXPECT_EQ(registration.library, nullptr);
}

// Row names become test name suffixes, so each must be unique and valid as a gtest name.
INSTANTIATE_TEST_SUITE_P(Files, ControlThatDoesNotLoad, testing::ValuesIn(kLoaderCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace glyphfeed
