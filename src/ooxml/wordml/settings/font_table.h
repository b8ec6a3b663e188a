// ooxml/wordml/settings/font_table.h: the fonts that a document uses, with what helps to substitute them.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ooxml/tree/part.h"

namespace zo {

enum class EFamillePoliceDocument : uint32_t { Auto, Decorative, Moderne, Romaine, Script, Suisse };
enum class EPasPoliceDocument : uint32_t { Defaut, Fixe, Variable };

/// The number of a character set, or the text that the file gave in its place: one that is no hexadecimal number names
/// no known set, and is written back as it was read rather than dropped or turned into another set.
struct STCodeJeu {
    std::optional<uint8_t> valeur;
    std::optional<std::string> texteLu;

    bool operator==(const STCodeJeu&) const = default;
};

struct STJeuCaracteres {
    STCodeJeu code;
    std::string nom;  ///< Such as "windows-1252", which is all that a Strict file gives.
};

class CElementW_font final : public CElementDecrit<CElementW_font, ETypeElement::W_font, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    std::u16string nom;  ///< Must not change while the font is attached.
    std::string autreNom;
    std::string panose;
    /// Present as the file gave it, so that one without a value is written back too.
    std::optional<STJeuCaracteres> jeuCaracteres;
    std::string famille;
    std::optional<bool> pasTrueType;
    std::string pas;

    const std::u16string& GetNomPolice() const { return nom; }
    /// The code page of its character set; 1 when that is missing or unknown.
    uint32_t nGetPageCode() const;
    EFamillePoliceDocument nGetFamille() const;
    bool bEstPasTrueType() const { return pasTrueType.value_or(false); }
    EPasPoliceDocument nGetPas() const;
};

class CPartieDocx_fontTable final
    : public CElementDecrit<CPartieDocx_fontTable, ETypeElement::PartieFontTable, CPartieOOXML> {
public:
    static const STSchema kSchema;

    CPartieDocx_fontTable() = default;
    CPartieDocx_fontTable(const CPartieDocx_fontTable& source) : CElementDecrit(source) {}

    /// The last font of exactly that name, or null.
    const CElementW_font* piCherchePolice(std::u16string_view nom) const;

    void vCreeContenuParDefaut() override;

private:
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;

    std::multimap<std::u16string_view, const CElementW_font*> m_parNom;
};

using IPoliceDocument = CElementW_font;
using ITablePolices = CPartieDocx_fontTable;

}  // namespace zo
