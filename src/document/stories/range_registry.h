// document/stories/range_registry.h: the live ranges of one story.
#pragma once

#include <functional>
#include <mutex>
#include <unordered_map>

#include "document/stories/range.h"

namespace zo {

/// The ranges share it with the story's selection tracker, so it is there for as long as any of them is.
class CRegistrePlages final : public CObjetRefCompte<> {
public:
    /// Where a range that an edit touched was, and how many moves its owner had made by then.
    struct STPlaceSauvee {
        uint64_t identite;
        STAncrage ancrage;
        uint64_t deplacements;
    };
    using Sauvegarde = std::vector<STPlaceSauvee>;

    explicit CRegistrePlages(IDocument* histoire) : m_piHistoire(histoire) {}

    /// The ranges that lie wholly after the change are shifted together, and are not in the answer.
    Sauvegarde Decale(const CModificationTexte& avis);
    void Restaure(const CModificationTexte& avis, const Sauvegarde& sauvegarde);

    /// Shows the ranges that overlap or touch a span, in order, until the answer is false. The visitor may read them,
    /// but neither keep, make nor release any.
    void Visite(STEtendue etendue, const std::function<bool(CPlageDocument&)>& visiteur);

    /// The ranges stay where they are, and forget their story.
    void Vide();
    /// The same for good.
    void Detache();

private:
    friend class CPlageDocument;

    void EnregistrePlage(CPlageDocument& plage, STAncrage ancrage);
    void RetireEcouteur(CPlageDocument& plage);
    /// `bParSonPossesseur` for a move of the range's owner, which no undo of an earlier edit takes back.
    void Deplace(CPlageDocument& plage, STAncrage ancrage, bool bParSonPossesseur = false);
    /// The bounds in the tree of a range placed at `ancrage`, whose direction it notes.
    static CArbreIntervalles::STBornes Oriente(CPlageDocument& plage, STAncrage ancrage);
    void Pose(CPlageDocument& plage, STAncrage ancrage);
    template <class Fonction>
    void Redistribue(const CModificationTexte& avis, Fonction&& touchee);

    std::recursive_mutex m_section;
    IDocument* m_piHistoire;
    CArbreIntervalles m_arbre;
    std::unordered_map<uint64_t, CPlageDocument*> m_parIdentite;
};

}  // namespace zo
