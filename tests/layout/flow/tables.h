// tests/layout/flow/tables.h: tables in the short notation.
#pragma once

#include <string>
#include <vector>

namespace zo::test {

/// A cell that takes its width from the grid, unless its properties begin with a width.
inline std::string cell(const std::string& blocks, const std::string& properties = "") {
    return "<tc><tcPr>" + (properties.starts_with("<tcW") ? "" : std::string("<tcW w='15' type='dxa'/>")) + properties +
           "</tcPr>" + blocks + "</tc>";
}

inline std::string row(const std::string& cells, const std::string& properties = "") {
    return "<tr><trPr>" + properties + "</trPr>" + cells + "</tr>";
}

/// The grid is in pixels.
inline std::string table(const std::vector<int>& grid, const std::string& rows, const std::string& properties = "") {
    std::string columns;
    for (const int width : grid) columns += "<gridCol w='" + std::to_string(width * 15) + "'/>";
    return "<tbl><tblPr>" + properties + "</tblPr><tblGrid>" + columns + "</tblGrid>" + rows + "</tbl>";
}

}  // namespace zo::test
