// ooxml/package/part_registry.h: the living parts of a package, by path and by role. It owns none.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ooxml/tree/part.h"

namespace zo {

/// A path stays taken while its part lives, even if only an undo record holds it.
class CRegistreParties {
public:
    explicit CRegistreParties(CPaquetDocx& paquet) : m_paquet(paquet) {}
    CRegistreParties(const CRegistreParties&) = delete;

    /// Makes the part one of this package's, unless it belongs to a package already.
    void Inscrit(CPartieOOXML& partie);
    /// The same under a path, or under a numbered form of it when it is taken.
    void Inscrit(CPartieOOXML& partie, std::u16string_view chemin);
    /// The same under the path that a new part of its kind has in `dossier`.
    void Nomme(CPartieOOXML& partie, std::u16string_view dossier);
    void Oublie(CPartieOOXML& partie);
    /// Lets every part go and undoes their relationships, cycles included. One that another thread is destroying, and
    /// that waits for the lock that the caller holds, leaves by itself once it has it.
    void Vide();

    CPartieOOXML* pclCherche(std::u16string_view chemin) const;

    /// The document's own part of a kind that it has only one of, or null.
    CPartieOOXML* pclGetNotee(ETypeElement type) const { return m_notees[static_cast<size_t>(type)]; }
    void Note(CPartieOOXML& partie) { m_notees[static_cast<size_t>(partie.nGetTypeElement())] = &partie; }
    void Denote(const CPartieOOXML& partie);
    /// Every part of the package, in no order; those that only an undo record holds too. Takes no memory.
    ///
    /// A part that another thread is destroying waits in its destructor for the lock that the caller holds, and has
    /// lost what its own kind held: it is passed over. Each part is held while it is visited, and let go once the walk
    /// has moved past it, since a part that is let go leaves the list.
    template <class Fonction>
    void PourChaque(Fonction&& fonction) const {
        Ref<CPartieOOXML> visitee;
        for (CPartieOOXML* partie : m_parties) {
            if (!partie->bAjouteSiVivant()) continue;
            auto tenue = Ref<CPartieOOXML>::Adopte(partie);
            fonction(*partie);
            visitee = std::move(tenue);
        }
    }

private:
    std::u16string sCheminNumerote(std::u16string_view base, std::u16string_view extension);

    CPaquetDocx& m_paquet;
    std::unordered_set<CPartieOOXML*> m_parties;
    std::unordered_map<std::u16string, CPartieOOXML*> m_parChemin;
    /// For a base and an extension, the number below which none is free.
    std::unordered_map<std::u16string, uint32_t> m_premiersNumeros;
    std::array<CPartieOOXML*, static_cast<size_t>(ETypeElement::PartieAutre) + 1> m_notees{};
};

/// `racine` and every part that it leads to, once each. A part comes after its targets, unless they lead back to it.
std::vector<CPartieOOXML*> PartiesAtteignables(const CPartieOOXML& racine);

/// The same, in the order in which to fill them: what a story refers to comes before any story.
std::vector<CPartieOOXML*> PartiesDansLOrdreDeLecture(const CPartieOOXML& racine);

}  // namespace zo
