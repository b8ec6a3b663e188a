// document/layout/text/font_cache.h: the fonts that a layout measures with, and the words already shaped in them.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "abi/painting/painter.h"
#include "document/layout/text/script.h"
#include "graphics/fonts/font_descriptor.h"
#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

class CPartieDocx_fontTable;

struct STTexteMesure {
    Ref<IAnalyseDessinTexte> dessin;  ///< Null when the painter gave none.
    CSizeF taille;
};

class CPoliceMesure {
public:
    CPoliceMesure(IPeintre& peintre, CDescPolice description);

    const Ref<IPolice>& piGetPolice() const { return m_police; }
    const STMetriquesPolice& Metriques() const { return m_metriques; }

    /// Shapes a text once, and shares it with whoever asks again. The answer is valid as long as the font is.
    const STTexteMesure& Mesure(std::u16string_view texte, bool bCrenage = true);
    /// For a text that is unlikely to come again.
    STTexteMesure MesureUneFois(std::u16string_view texte, bool bCrenage) const;
    size_t nGetNombreTextes() const { return m_textes[false].size() + m_textes[true].size(); }

private:
    struct STHachage : std::hash<std::u16string_view> {
        using is_transparent = void;
    };

    IPeintre& m_peintre;
    Ref<IPolice> m_police;
    STMetriquesPolice m_metriques;
    std::unordered_map<std::u16string, STTexteMesure, STHachage, std::equal_to<>> m_textes[2];  ///< By kerning.
};

/// Holds nothing of a document, so it serves from one layout to the next. One thread at a time, like its painter.
class CCachePolices {
public:
    explicit CCachePolices(Ref<IPeintre> peintre) : m_peintre(std::move(peintre)) {}

    IPeintre& Peintre() const { return *m_peintre; }

    /// The font of a run for a script; `table` may be null. It is valid until `Allege`.
    CPoliceMesure& pclCreePoliceMesure(const CPartieDocx_fontTable* table, const IProprietesCaractere& format,
                                       EPortee portee, EClasseEcriture classe);
    /// Forgets everything when it has grown too large.
    void Allege();

private:
    struct STCle {
        double taille;
        bool bGras, bItalique;
        uint32_t jeuCaracteres = 0;
        EFamillePolice famille = EFamillePolice::Quelconque;
        EChassePolice chasse = EChassePolice::Defaut;
        std::u16string nom;

        auto operator<=>(const STCle&) const = default;
    };

    Ref<IPeintre> m_peintre;
    std::map<STCle, CPoliceMesure> m_polices;
};

}  // namespace zo
