// document/fields/result_text.h: dates, numbers and texts as a field's switches want them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "abi/host_unicode.h"
#include "document/fields/switches.h"
#include "runtime/containers/text_tables.h"

namespace zo {

struct STDateHeure;

struct STMorceauResultat {
    std::u16string texte;
    bool bSeparateur = false;  ///< A literal of a picture, or what lies between two words.
};
/// Nothing when the result cannot be computed, and the field is to keep the one that it has.
using ResultatChamp = std::optional<std::vector<STMorceauResultat>>;

std::u16string sTexteDe(std::span<const STMorceauResultat> morceaux);

/// The host's services for each language, asked for once. They are null when the host lacks them.
class CServicesLangues {
public:
    IFormateurLangue* piGetFormateurLangue(const std::u16string& langue);
    IServiceCasse* piGetServiceCasse(const std::u16string& langue);

private:
    CTableHachageChaineObjet<IFormateurLangue> m_formateurs;
    CTableHachageChaineObjet<IServiceCasse> m_casses;
};

/// Writes the result of one field.
class CFormatResultat {
public:
    CFormatResultat(const STParametresChamp& parametres, std::u16string_view langue, CServicesLangues& services)
        : m_parametres(parametres), m_sLangue(langue), m_services(services) {}

    /// The two flags choose the language's own picture, for a field that gives none.
    ResultatChamp bAppliqueImageDate(const STDateHeure& moment, bool bDate, bool bHeure);
    ResultatChamp bValeurVersTexte(int64_t valeur);
    ResultatChamp bTexteVersMorceaux(std::u16string_view texte);

private:
    std::optional<std::u16string> sAppliqueCasse(std::u16string_view texte);
    std::optional<std::u16string> sNombre(int64_t valeur);
    IFormateurLangue* piGetFormateurLangueChamp() { return m_services.piGetFormateurLangue(m_sLangue); }
    ECasseLangue eCasse() const;

    const STParametresChamp& m_parametres;
    const std::u16string m_sLangue;
    CServicesLangues& m_services;
    bool m_bAuDebut = true;  ///< No letter or digit has been written yet.
};

}  // namespace zo
