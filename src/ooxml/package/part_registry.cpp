// ooxml/package/part_registry.cpp: naming parts, and walking from one to the next.
#include "ooxml/package/part_registry.h"

#include <algorithm>
#include <new>

#include "ooxml/package/binary_parts.h"
#include "ooxml/package/content_types.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/part_paths.h"
#include "ooxml/package/relationships.h"
#include "runtime/text/number_text.h"

namespace zo {

// A part is listed before it names its package, and its path is taken before the part holds it: when memory runs
// out between the two, the package forgets no part that points at it, and no path that a part holds is free.

void CRegistreParties::Inscrit(CPartieOOXML& partie) {
    if (partie.m_pPaquet) return;
    m_parties.insert(&partie);
    partie.m_pPaquet = &m_paquet;
    partie.m_sChemin.clear();
    if (partie.Declarations().empty()) partie.m_bStrict = m_paquet.bEstStrict();
}

void CRegistreParties::Inscrit(CPartieOOXML& partie, std::u16string_view chemin) {
    Inscrit(partie);
    std::u16string libre(chemin);
    if (pclCherche(chemin)) {
        const std::u16string_view extension = sExtensionDePartie(chemin);
        const std::u16string_view base = chemin.substr(0, chemin.size() - extension.size());
        libre = sCheminNumerote(base.substr(0, base.find_last_not_of(u"0123456789") + 1), extension);
    }
    m_parChemin.emplace(sCleDePartie(libre), &partie);
    partie.m_sChemin = std::move(libre);
}

void CRegistreParties::Nomme(CPartieOOXML& partie, std::u16string_view dossier) {
    const STGenrePartie* genre = pclGenreParType(partie.nGetTypeElement());
    const auto* image = partie.pclEn<CPartieDocx_image>();
    const std::u16string base = sConcatene({dossier, genre ? genre->base : u"part"});
    const std::u16string extension = image ? image->extension : genre ? u".xml" : u".bin";
    Inscrit(partie, genre && !genre->bNumerotee ? base + extension : sCheminNumerote(base, extension));

    if (genre && partie.sGetTypeContenu().empty()) partie.SetTypeContenu(genre->typeContenu);
    if (image && m_paquet.pclGetTypesContenu()) m_paquet.pclGetTypesContenu()->AjouteDefautImage(extension);
}

std::u16string CRegistreParties::sCheminNumerote(std::u16string_view base, std::u16string_view extension) {
    for (uint32_t& numero = m_premiersNumeros.try_emplace(sConcatene({base, extension}), 1).first->second;; ++numero) {
        std::u16string chemin = sConcatene({base, sEntierVersTexte(numero), extension});
        if (!pclCherche(chemin)) return chemin;
    }
}

void CRegistreParties::Oublie(CPartieOOXML& partie) {
    Denote(partie);
    m_parties.erase(&partie);
    // A part forgets its package as it is destroyed, when memory may have run out: the path is then sought.
    try {
        m_parChemin.erase(sCleDePartie(partie.m_sChemin));
    } catch (const std::bad_alloc&) {
        std::erase_if(m_parChemin, [&](const auto& entree) { return entree.second == &partie; });
    }
    m_premiersNumeros.clear();
    partie.m_pPaquet = nullptr;
}

void CRegistreParties::Denote(const CPartieOOXML& partie) {
    CPartieOOXML*& notee = m_notees[static_cast<size_t>(partie.nGetTypeElement())];
    if (notee == &partie) notee = nullptr;
}

void CRegistreParties::Vide() {
    // All are held meanwhile, so that a long chain of parts is not destroyed recursively. One whose last hold has gone
    // is not held again: it would be destroyed twice.
    const auto pclTiens = [](CPartieOOXML* partie) {
        return partie->bAjouteSiVivant() ? Ref<CPartieOOXML>::Adopte(partie) : nullptr;
    };
    std::vector<Ref<CPartieOOXML>> parties;
    try {
        parties.reserve(m_parties.size());
    } catch (const std::bad_alloc&) {
        // A package's destructor comes here too, when memory may have run out: one part at a time then, each held
        // while it lets the others go, which may take any of them out of the list.
        for (auto suivante = m_parties.begin(); suivante != m_parties.end();) {
            if (const Ref<CPartieOOXML> partie = pclTiens(*suivante)) {
                Oublie(*partie);
                partie->m_relations = nullptr;
            } else {
                ++suivante;
                continue;
            }
            suivante = m_parties.begin();
        }
        return;
    }
    for (CPartieOOXML* partie : m_parties) {
        if (Ref<CPartieOOXML> tenue = pclTiens(partie)) parties.push_back(std::move(tenue));
    }
    for (const Ref<CPartieOOXML>& partie : parties) {
        Oublie(*partie);
        partie->m_relations = nullptr;
    }
}

CPartieOOXML* CRegistreParties::pclCherche(std::u16string_view chemin) const {
    const auto trouvee = m_parChemin.find(sCleDePartie(chemin));
    return trouvee == m_parChemin.end() ? nullptr : trouvee->second;
}

std::vector<CPartieOOXML*> PartiesAtteignables(const CPartieOOXML& racine) {
    struct STEtape {
        CPartieOOXML* partie;
        size_t relationSuivante = 0;
    };
    std::vector<CPartieOOXML*> parties;
    std::unordered_set<const CPartieOOXML*> vues{&racine};
    for (std::vector<STEtape> pile{{racine.pclGetPartieEnglobante()}}; !pile.empty();) {
        STEtape& etape = pile.back();
        const CPartieDocx_Relations* relations = etape.partie->pclGetRelations();
        if (!relations || etape.relationSuivante == relations->nGetNombreEnfants()) {
            parties.push_back(etape.partie);
            pile.pop_back();
        } else if (const auto* relation =
                       relations->Enfant(etape.relationSuivante++).pclEn<CElementOPC_Relationship>()) {
            CPartieOOXML* cible = relation->pclGetCible();
            if (cible && vues.insert(cible).second) pile.push_back({cible});
        }
    }
    return parties;
}

std::vector<CPartieOOXML*> PartiesDansLOrdreDeLecture(const CPartieOOXML& racine) {
    using enum ETypeElement;
    static constexpr ETypeElement kDAbord[] = {PartieContentTypes, PartieTheme, PartieSettings, PartieStyles,
                                               PartieNumbering};
    std::vector<CPartieOOXML*> parties = PartiesAtteignables(racine);
    std::ranges::stable_sort(
        parties, {}, [](const CPartieOOXML* partie) { return std::ranges::find(kDAbord, partie->nGetTypeElement()); });
    return parties;
}

}  // namespace zo
