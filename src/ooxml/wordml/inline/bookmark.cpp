// ooxml/wordml/inline/bookmark.cpp: the attributes of bookmark marks.
#include "ooxml/wordml/inline/bookmark.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ooxml/tree/tables.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/values/forms.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

constexpr auto kDeplacements = Vocabulaire(EDeplacementSignet::Suivant, {"next", "prev"});

constexpr STAttribut kId = Attribut<&ISignetTexte::id>("w:id");
constexpr STAttribut kNom = Attribut<&CElementW_bookmarkStart::nom>("w:name");
constexpr STAttribut kDeplacement = Attribut<&ISignetTexte::deplacement, kDeplacements>("w:displacedByCustomXml");

constexpr STAttribut kAttributsDebut[] = {
    kId,
    kNom,
    Attribut<&CElementW_bookmarkStart::premiereColonne>("w:colFirst").SaufSi(-1),
    Attribut<&CElementW_bookmarkStart::derniereColonne>("w:colLast").SaufSi(-1),
    kDeplacement,
};
constexpr STAttribut kAttributsFin[] = {kId, kDeplacement};

constexpr STEnfant kLignesMarques[] = {
    Liste<CElementW_bookmarkStart>("w:bookmarkStart"),
    Liste<CElementW_bookmarkEnd>("w:bookmarkEnd"),
};

}  // namespace

const STSchema CElementW_bookmarkStart::kSchema{.attributs = kAttributsDebut};
const STSchema CElementW_bookmarkEnd::kSchema{.attributs = kAttributsFin};

constinit const FamilleEnfants kMarquesSignet = kLignesMarques;

void ISignetTexte::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    CElementOOXML::vLitAttributs(nom, valeur);
    if (!bDesigneAttribut(kId.nom, nom)) return;
    // -1 for each such mark would tie every start to whichever end comes first. A text that only begins with a number
    // is no number either: "5a", "3.2" or "1e1" would otherwise take the id 5, 3 or 10 that another mark may have.
    const std::optional<int64_t> lu = LitEntierSeul(valeur);
    idLu.reset();
    if (lu && std::in_range<int32_t>(*lu)) return;
    idLu.emplace(valeur);
    if (CPartieOOXML* partie = pclGetPartieEnglobante()) partie->SignaleIdsARevoir();
}

EVisite VisiteMarquesSignet(CElementOOXML& racine, const std::function<EVisite(ISignetTexte&)>& visite) {
    constexpr bool kToutesBranches = true;
    return VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            const ETypeElement type = element.nGetTypeElement();
            if (type != ETypeElement::W_bookmarkStart && type != ETypeElement::W_bookmarkEnd) return EVisite::Entre;
            return visite(static_cast<ISignetTexte&>(element)) == EVisite::Arrete ? EVisite::Arrete : EVisite::Continue;
        },
        kToutesBranches);
}

void VisiteIdsSignetsSauves(CElementOOXML& racine, const std::function<void(int32_t)>& visite,
                            const CElementOOXML* sauf) {
    VisiteSignetsSauves(
        racine,
        [&](std::optional<int32_t> id, std::u16string_view) {
            if (id) visite(*id);
        },
        sauf);
}

void VisiteSignetsSauves(CElementOOXML& racine,
                         const std::function<void(std::optional<int32_t> id, std::u16string_view nom)>& visite,
                         const CElementOOXML* sauf) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            if (&element == sauf) return EVisite::Continue;
            const ETypeElement type = element.nGetTypeElement();
            if (type == ETypeElement::W_bookmarkStart || type == ETypeElement::W_bookmarkEnd) {
                const auto& marque = static_cast<const ISignetTexte&>(element);
                const CXString nom = marque.GetNom();
                visite(marque.idLu ? std::nullopt : std::optional(marque.id), nom.Vue());
                return EVisite::Continue;
            }
            // A wrapper of custom XML has no class of its own either.
            auto* inconnu = type == ETypeElement::Inconnu ? dynamic_cast<CElementInconnu*>(&element) : nullptr;
            const STNomLu nom = inconnu ? inconnu->NomLu() : STNomLu{};
            const bool bDebut = nom == STNom("w:bookmarkStart");
            if (bDebut || nom == STNom("w:bookmarkEnd")) {
                std::optional<int32_t> id;
                std::u16string nomSignet;
                inconnu->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
                    if (bDesigneAttribut(kId.nom, attribut.nom)) {
                        const std::optional<int64_t> lu = LitEntierSeul(attribut.valeur);
                        if (lu && std::in_range<int32_t>(*lu)) id = static_cast<int32_t>(*lu);
                    } else if (bDebut && bDesigneAttribut(kNom.nom, attribut.nom)) {
                        nomSignet = sDepuisUTF8(attribut.valeur);
                    }
                });
                visite(id, nomSignet);
            }
            return EVisite::Entre;
        },
        kToutesBranches);
}

namespace {

/// Gives each mark that an element of no class keeps as XML the id that `nouvelId` answers for the text of its own,
/// where it answers one.
void RenumeroteConservees(CElementOOXML& racine,
                          const std::function<std::optional<int32_t>(std::string_view)>& nouvelId) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            auto* inconnu =
                element.nGetTypeElement() == ETypeElement::Inconnu ? dynamic_cast<CElementInconnu*>(&element) : nullptr;
            const STNomLu nom = inconnu ? inconnu->NomLu() : STNomLu{};
            if (nom != STNom("w:bookmarkStart") && nom != STNom("w:bookmarkEnd")) return EVisite::Entre;
            // Rebuilt in their order, the new list whole before it replaces the old.
            CAttributsConserves renumerotes;
            inconnu->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
                const std::optional<int32_t> id =
                    bDesigneAttribut(kId.nom, attribut.nom) ? nouvelId(attribut.valeur) : std::nullopt;
                if (!id) return renumerotes.AjouteAttributInconnu(attribut.nom, attribut.valeur);
                renumerotes.AjouteAttributInconnu(attribut.nom, std::to_string(*id));
            });
            inconnu->AttributsConserves() = std::move(renumerotes);
            return EVisite::Continue;
        },
        kToutesBranches);
}

}  // namespace

void RenumeroteMarquesConservees(CElementOOXML& racine, const std::function<int32_t(int32_t)>& nouvelId) {
    RenumeroteConservees(racine, [&](std::string_view texte) -> std::optional<int32_t> {
        const std::optional<int64_t> id = LitEntierSeul(texte);
        if (!id || !std::in_range<int32_t>(*id)) return std::nullopt;
        return nouvelId(static_cast<int32_t>(*id));
    });
}

void RenumeroteSignetsLus(CPartieOOXML& partie) {
    if (!partie.bPrendIdsARevoir()) return;
    std::set<int32_t> pris;
    VisiteIdsSignetsSauves(partie, [&](int32_t id) { pris.insert(id); });
    std::vector<ISignetTexte*> aRevoir;
    VisiteMarquesSignet(partie, [&](ISignetTexte& marque) {
        if (marque.idLu) aRevoir.push_back(&marque);
        return EVisite::Continue;
    });
    // Keyed by the number that a text writes, where it writes one: "04294967296" ends what "4294967296" starts, as
    // wherever else the ends of a range are paired.
    std::map<std::string, int32_t, std::less<>> donnes;
    int32_t candidat = 0;
    for (ISignetTexte* marque : aRevoir) {
        auto [donne, bNouveau] = donnes.try_emplace(sCleIdentifiant(*marque->idLu), candidat);
        marque->idLu.reset();
        if (bNouveau) {
            while (pris.contains(candidat)) ++candidat;
            donne->second = candidat++;
        }
        marque->id = donne->second;
    }
    // A mark that an element of no class keeps, of the same text, is the other end of one of these: it takes the same
    // id, or the saved file would pair neither.
    if (donnes.empty()) return;
    RenumeroteConservees(partie, [&](std::string_view texte) -> std::optional<int32_t> {
        const auto donne = donnes.find(sCleIdentifiant(texte));
        return donne == donnes.end() ? std::nullopt : std::optional(donne->second);
    });
}

}  // namespace zo
