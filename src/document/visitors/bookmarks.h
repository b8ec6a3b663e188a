// document/visitors/bookmarks.h: the bookmarks of a document, in its body, text boxes, headers and footers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "document/visitors/all_stories.h"
#include "document/visitors/position_records.h"
#include "runtime/text/host_string.h"

namespace zo {

struct STSignet {
    CXString nom;
    CRacineHistoire racine;
    STEtendue etendue;  ///< Empty when the bookmark has no end.
};

/// The same for two names that differ only by case.
std::u16string sCleDeSignet(std::u16string_view nom);

/// Lists bookmarks in the order of the walk. Of those whose names differ only by case, the first is listed.
class CVisiteurSignets final : public CVisiteurHistoires {
public:
    /// With a name, seeks only the bookmark of exactly that name.
    explicit CVisiteurSignets(const CRacineHistoire& racine, std::optional<std::u16string> nom = std::nullopt)
        : m_racine(racine), m_nom(std::move(nom)) {}

    /// The caller holds the read lock.
    void Execute() { bParcourtTout(m_racine); }

    const std::vector<STSignet>& Signets() const { return m_signets; }
    /// Null when there is none.
    const STSignet* pclGetPremier() const { return m_signets.empty() ? nullptr : &m_signets.front(); }

private:
    bool bVisiteHistoire(const CRacineHistoire& racine) override;
    EVisite vDebutSignet(ISignetTexte& signet) override;
    EVisite vFinSignet(ISignetTexte& signet) override;

    bool bAjoute(STSignet signet);

    const CRacineHistoire m_racine;
    const std::optional<std::u16string> m_nom;
    std::vector<STSignet> m_signets;
    std::unordered_map<std::u16string, size_t> m_parNom;
    std::unordered_map<int32_t, size_t> m_parId;  ///< Of this story only.
};

/// The bookmark of exactly this name, else the first of this name in another case, which took the name; `pbExact`
/// tells which. The caller holds the read lock.
std::optional<STSignet> ChercheSignet(const CRacineHistoire& racine, std::u16string_view nom, bool* pbExact = nullptr);

/// Shows `visite` the marks of every header and footer that the package holds, those that no section shows too, as
/// `VisiteSignetsSauves` shows them, leaving out `sauf`: the file saves them all, yet a walk of the stories meets only
/// the headers and footers that the sections show.
void VisiteSignetsEntetesPieds(const CPaquetDocx& paquet,
                               const std::function<void(std::optional<int32_t> id, std::u16string_view nom)>& visite,
                               const CElementOOXML* sauf = nullptr);

/// Shows `visite` the marks of the comments, footnotes and endnotes, which the package keeps as the file gave them: the
/// file saves them, yet no walk of the stories meets them.
void VisiteSignetsNotes(const CPaquetDocx& paquet,
                        const std::function<void(std::optional<int32_t> id, std::u16string_view nom)>& visite);

/// Tells whether a new bookmark may have a name, and which id it can take.
class CVisiteurRechercheSignet final : public CVisiteurHistoires {
public:
    CVisiteurRechercheSignet(const CRacineHistoire& racine, std::u16string_view nom) : m_racine(racine), m_sNom(nom) {}

    /// Walks every story, and compares exactly.
    bool bExiste();
    /// After that: one more than the highest id, or 0.
    uint32_t nGetIdLibre() const { return m_nIdLibre; }

private:
    bool bVisiteHistoire(const CRacineHistoire& racine) override;
    EVisite vDebutSignet(ISignetTexte& signet) override;
    EVisite vFinSignet(ISignetTexte& signet) override;

    const CRacineHistoire m_racine;
    const std::u16string m_sNom;
    bool m_bTrouve = false;
    uint32_t m_nIdLibre = 0;
};

}  // namespace zo
