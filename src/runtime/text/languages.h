// runtime/text/languages.h: from the platform's language numbers to locale identifiers.
#pragma once

#include <cstdint>
#include <utility>

#include "abi/host_locale.h"

namespace zo {

/// The user's locale for a number that names no language.
constexpr uint32_t nLangueVersLCID(uint32_t langue) {
    constexpr std::pair<uint16_t, uint16_t> kLocales[] = {
        {1, 1036},  {2, 2057},  {3, 1031},  {4, 1033},  {5, 3081},  {6, 3084},  {7, 1030},  {8, 1034},  {9, 1035},
        {10, 1039}, {11, 1040}, {12, 1043}, {13, 1044}, {14, 2070}, {15, 1046}, {16, 1049}, {17, 1053}, {18, 1029},
        {31, 1025}, {33, 1026}, {34, 1028}, {35, 2052}, {36, 1042}, {37, 1050}, {38, 1061}, {39, 1032}, {40, 1037},
        {41, 1038}, {42, 6153}, {43, 1041}, {44, 1062}, {45, 1063}, {46, 1045}, {47, 1048}, {48, 1050}, {49, 1051},
        {50, 1060}, {51, 1054}, {52, 1055}, {53, 1066}, {54, 1078}, {55, 1093}, {56, 1059}, {57, 1027}, {58, 1057},
        {59, 1071}, {60, 1094}, {61, 1113}, {65, 1081},
    };
    for (const auto& [numero, locale] : kLocales)
        if (numero == langue) return locale;
    return kLocaleUtilisateur;
}

}  // namespace zo
