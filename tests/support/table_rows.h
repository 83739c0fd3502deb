#pragma once

#include <ostream>
#include <string>

// A table of cases is an array of rows, each with a `name`: GoogleTest names each test after its
// row, and a failure prints the row as its name.
namespace glyphfeed::table_rows {

template <typename Row>
concept NamedRow = requires(const Row& row, std::ostream& out) { out << row.name; };

// Being constrained, this wins over GoogleTest's own catch-all printer, which dumps the bytes.
template <NamedRow Row>
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P.
struct RowName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        return std::string(info.param.name);
    }
};

}  // namespace glyphfeed::table_rows

// GoogleTest finds a printer only beside the row's type: rows stand in glyphfeed or in a file's
// unnamed namespace within it.
namespace glyphfeed {
using table_rows::PrintTo;
using table_rows::RowName;
namespace {
using table_rows::PrintTo;
}  // namespace
}  // namespace glyphfeed
