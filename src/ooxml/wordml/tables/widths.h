// ooxml/wordml/tables/widths.h: the widths of tables and cells, and the margins of cells.
#pragma once

#include <optional>
#include <string>

#include "ooxml/tree/container.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/tables/table_borders.h"

namespace zo {

enum class ETypeLargeur : uint8_t { Absente, Auto, Twips, Pourcentage, Nulle };

/// Twips, with the measure that the file gave them in, or fiftieths of a per cent.
struct STValeurLargeur {
    CLongueur<int32_t> nombre = 0;
    std::string textePourcent;  ///< When the file wrote "100%", that text.

    bool operator==(const STValeurLargeur&) const = default;
};

struct STLargeur {
    STValeurLargeur valeur;
    ETypeLargeur type = ETypeLargeur::Twips;

    ETypeLargeur eGetType() const { return valeur.textePourcent.empty() ? type : ETypeLargeur::Pourcentage; }
    /// The number stays, in the new type's unit: a measure that it was read from no longer says it. The type that it
    /// has changes nothing.
    void SetType(ETypeLargeur nouveau) {
        if (nouveau != type || !valeur.textePourcent.empty()) *this = {{static_cast<int32_t>(valeur.nombre)}, nouveau};
    }
    int32_t nGetMicrons() const;
    /// The type stays.
    void SetMicrons(int32_t microns);
    double dGetPourcent() const;
};

/// `w:tblCellMar` or `w:tcMar`. A margin keeps the name that it was read under.
class CMargesCellule final : public CElementDecrit<CMargesCellule, ETypeElement::Variable, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    using CElementDecrit::CElementDecrit;

    std::optional<STLargeur> haut, debut, gauche, bas, fin, droite;

    /// One of the four outer sides. "start" and "end" serve as left and right where those are missing. A cell's
    /// margins read them as a table's do: the schema gives them to both, producers write them, and a plain save that
    /// dropped them would lose the margins that a file gives its cells by these names.
    std::optional<STLargeur>& Marge(ECoteBordure cote);
    /// Takes from `seconde` each side that this one lacks, and the alternate contents that it keeps.
    void PrendManquantes(CMargesCellule& seconde);
};

}  // namespace zo
