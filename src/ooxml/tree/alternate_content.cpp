// ooxml/tree/alternate_content.cpp: which branch is chosen, and what its children become.
#include "ooxml/tree/alternate_content.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "ooxml/tree/part.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/tree/writer.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

constexpr STEnfant kBranches[] = {
    Liste<CElementMc_Choice>("mc:Choice"),
    Emplacement<&CElementMc_AlternateContent::repli>("mc:Fallback"),
};

/// The prefixes are a list between blanks of XML, any number of them, as the reader takes them too. A list with none
/// is the empty prefix, which only a default namespace of the part's root declares.
bool bPrefixesCompris(const CPartieOOXML& partie, std::string_view prefixes) {
    constexpr std::string_view kBlancs = " \t\r\n";
    const auto bCompris = [&](std::string_view prefixe) {
        const EEspaceNoms espace = partie.eEspaceNomsDuPrefixe(prefixe);
        return espace == EEspaceNoms::Wps || espace == EEspaceNoms::Wpc || espace == EEspaceNoms::Wpg;
    };
    size_t debut = prefixes.find_first_not_of(kBlancs);
    if (debut == std::string_view::npos) return bCompris({});
    for (; debut != std::string_view::npos; debut = prefixes.find_first_not_of(kBlancs, debut)) {
        const size_t fin = std::min(prefixes.find_first_of(kBlancs, debut), prefixes.size());
        if (!bCompris(prefixes.substr(debut, fin - debut))) return false;
        debut = fin;
    }
    return true;
}

/// Whether a Choice of `alternatives` other than `branche` is understood, and so stands before `branche` does.
bool bAutreChoixCompris(const CElementOOXML& alternatives, const CElementOOXML& branche) {
    for (const ElementPossede& enfant : alternatives.Enfants()) {
        const auto* choix = enfant->pclEn<CElementMc_Choice>();
        if (choix && choix->bEstCompris()) return choix != &branche;
    }
    return false;
}

/// Adds the elements that a branch offers, with those of the branch that each alternate content in it takes.
void AjouteElementsPris(const CConteneurOOXML& branche, std::vector<const CElementOOXML*>& elements) {
    for (const ElementPossede& enfant : branche.Enfants()) {
        const auto* imbriquees = enfant->pclEn<CElementMc_AlternateContent>();
        if (!imbriquees) {
            elements.push_back(enfant.get());
        } else if (const CConteneurOOXML* prise = imbriquees->pclGetBranche()) {
            AjouteElementsPris(*prise, elements);
        }
    }
}

/// Calls `fonction` on each element of `branche` and of every branch of the alternate contents in it.
template <class Fonction>
void PourChaqueElementOffert(const CConteneurOOXML& branche, Fonction&& fonction) {
    for (const ElementPossede& enfant : branche.Enfants()) {
        const auto* imbriquees = enfant->pclEn<CElementMc_AlternateContent>();
        if (!imbriquees) {
            fonction(*enfant);
            continue;
        }
        for (const ElementPossede& choix : imbriquees->Enfants()) {
            if (const auto* autre = choix->pclEn<CConteneurOOXML>()) PourChaqueElementOffert(*autre, fonction);
        }
        if (imbriquees->repli) PourChaqueElementOffert(*imbriquees->repli, fonction);
    }
}

/// The alternate content that a branch stands in, or the outermost one of those that hold it in their branches: the
/// one whose holder its values are.
const CElementMc_AlternateContent* pclAlternativesExterieures(const CConteneurOOXML& branche) {
    const CElementOOXML* parent = branche.pclGetParent();
    const auto* alternatives = parent ? parent->pclEn<CElementMc_AlternateContent>() : nullptr;
    for (const CElementOOXML* dessus = alternatives ? alternatives->pclGetParent() : nullptr; dessus;
         dessus = alternatives->pclGetParent()) {
        const CElementOOXML* englobantes = dessus->pclEn<CElementMc_Choice>() || dessus->pclEn<CElementMc_Fallback>()
                                               ? dessus->pclGetParent()
                                               : nullptr;
        const auto* exterieures = englobantes ? englobantes->pclEn<CElementMc_AlternateContent>() : nullptr;
        if (!exterieures) break;
        alternatives = exterieures;
    }
    return alternatives;
}

/// Makes a child of `branche` as the holder of the alternate content would. A holder whose rows read values into
/// its fields would take them as they are made, so a branch that an understood Choice stands before keeps its
/// children as they were read instead: their values are none of the holder's. A holder that can keep the wrapper
/// gets the values of the branch that it takes once the wrapper comes to it, and the branch keeps them as read.
ElementPossede pclCreeCommeAuDehors(CElementOOXML& branche, const STNomLu& nom) {
    const CElementOOXML* alternatives = branche.pclGetParent();
    CElementOOXML* dehors = alternatives ? alternatives->pclGetParent() : nullptr;
    if (dehors && dehors->vSchema().bBranchesDonnentChamps()) {
        if (bAutreChoixCompris(*alternatives, branche)) dehors = nullptr;
        if (dehors && dehors->pclEn<CConteneurOOXML>() && dehors->vSchema().nRangValeur(nom)) dehors = nullptr;
    }
    ElementPossede enfant = dehors ? dehors->pclCreeEnfant(nom) : pclCreeEnfantParDefaut(nom);
    enfant->SetParent(&branche);
    return enfant;
}

/// Takes down what an element writes, as a text that changes when anything written does.
class CEcrivainEmpreinte final : public CObjetRefCompte<IEcrivainXML> {
public:
    std::string m_sTexte;

    bool bDebutDocument() override { return true; }
    bool bFinDocument() override { return true; }
    bool bDebutElement(std::string_view local, std::string_view prefixe) override {
        return Ajoute({"<", prefixe, ":", local});
    }
    bool bFinElement() override { return Ajoute({">"}); }
    /// The declarations are left out: they follow what the part has come to declare, such as a namespace that only a
    /// branch not taken uses and that the part declares once it is read, not what the element holds.
    bool bDeclareEspaceNoms(std::string_view, std::string_view) override { return true; }
    bool bAttribut(std::string_view local, std::string_view valeur, std::string_view prefixe) override {
        return Ajoute({" ", prefixe, ":", local, "=", valeur, "\0"});
    }
    bool bTexte(std::u16string_view texte) override { return Ajoute({"'", sVersUTF8(texte), "\0"}); }
    bool bTexte(std::string_view texte) override { return Ajoute({"'", texte, "\0"}); }
    /// It throws its own shortage, as the code around it does.
    bool bAManqueDeMemoire() const override { return false; }

private:
    bool Ajoute(std::initializer_list<std::string_view> morceaux) {
        for (const std::string_view morceau : morceaux) m_sTexte.append(morceau);
        return true;
    }
};

/// What an element writes in `partie`, as a text that changes with it.
std::string sEmpreinteElement(const CPartieOOXML* partie, const CElementOOXML* element) {
    if (!element || !partie) return {};
    CEcrivainEmpreinte ecrivain;
    CContexteEcritureXML(*partie, ecrivain).bEcritElement(*element);
    return std::move(ecrivain.m_sTexte);
}

/// What the field of a row of `detenteur` writes in `partie`, as a text that changes with it.
std::string sEmpreinteLigne(const CElementOOXML& detenteur, size_t rang, const CPartieOOXML* partie) {
    const STSchema& schema = detenteur.vSchema();
    const STEnfant& ligne = schema.enfants.lignes[rang];
    if (ligne.genre == STEnfant::EGenre::Valeur) return schema.sEmpreinte(rang, detenteur);
    return sEmpreinteElement(partie, ligne.Emplacement(detenteur).pclGetElement());
}

/// An element of a branch that joins the list of the holder, rather than filling a field of it.
bool bRejointLaListe(const CElementOOXML& detenteur, const CElementOOXML& enfant) {
    return !enfant.pclEn<CElementInconnu>() && !detenteur.vSchema().pclChercheEmplacement(detenteur, enfant);
}

/// Whether `detenteur` writes the row of `rang` in `partie` beside its alternate contents, none of which gives it.
bool bEcritAuDehors(const CElementOOXML& detenteur, size_t rang, const CPartieOOXML& partie) {
    std::vector<size_t> donnees;
    for (const ElementPossede& enfant : detenteur.Enfants()) {
        if (const auto* alternatives = enfant->pclEn<CElementMc_AlternateContent>()) {
            alternatives->AjouteLignesDonnees(donnees);
        }
    }
    if (std::ranges::find(donnees, rang) != donnees.end()) return false;
    CEcrivainEmpreinte ecrivain;
    CContexteEcritureXML contexte(partie, ecrivain);
    detenteur.vSchema().EcritLigne(rang, detenteur, contexte);
    return !ecrivain.m_sTexte.empty();
}

/// Reads a child kept as it was read into the field that the holder's row for it fills; its rank, or none when no
/// such row names it.
std::optional<size_t> nLitValeurConservee(CElementOOXML& detenteur, const CElementOOXML& conserve) {
    const auto* inconnu = conserve.pclEn<CElementInconnu>();
    const STSchema& schema = detenteur.vSchema();
    const std::optional<size_t> rang = inconnu ? schema.nRangValeur(inconnu->Nom()) : std::nullopt;
    if (!rang) return std::nullopt;
    const ElementPossede lecteur = schema.pclCreeEnfant(detenteur, inconnu->Nom());
    inconnu->AttributsConserves().PourChaque(
        [&](const STAttributXML& attribut) { lecteur->vLitAttributs(attribut.nom, attribut.valeur); });
    return rang;
}

}  // namespace

void CElementMc_Choice::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    // By its namespace: an attribute of another namespace with the same local name is only kept.
    if (nom.espace != EEspaceNoms::Aucun || nom.local != "Requires") return CConteneurOOXML::vLitAttributs(nom, valeur);
    const CPartieOOXML* partie = pclGetPartieEnglobante();
    m_sRequis = valeur;
    m_bCompris = partie && bPrefixesCompris(*partie, valeur);
}

ElementPossede CElementMc_Choice::pclCreeEnfant(const STNomLu& nom) {
    return m_bCompris ? pclCreeCommeAuDehors(*this, nom) : CConteneurOOXML::pclCreeEnfant(nom);
}

void CElementMc_Choice::vEcrit(CContexteEcritureXML& contexte) const {
    if (m_sRequis) contexte.EcritAttribut("Requires", *m_sRequis);
    CElementMc_AlternateContent::EcritBranche(*this, contexte);
}

ElementPossede CElementMc_Fallback::pclCreeEnfant(const STNomLu& nom) {
    return pclCreeCommeAuDehors(*this, nom);
}

void CElementMc_Fallback::vEcrit(CContexteEcritureXML& contexte) const {
    CElementMc_AlternateContent::EcritBranche(*this, contexte);
}

const STSchema CElementMc_AlternateContent::kSchema{.enfants = kBranches, .bRejetteInconnus = true};

CConteneurOOXML* CElementMc_AlternateContent::pclGetBranche() const {
    for (const ElementPossede& enfant : Enfants()) {
        if (auto* choix = enfant->pclEn<CElementMc_Choice>(); choix && choix->bEstCompris()) return choix;
    }
    return repli.get();
}

std::vector<const CElementOOXML*> CElementMc_AlternateContent::ElementsPris() const {
    std::vector<const CElementOOXML*> elements;
    if (const CConteneurOOXML* branche = pclGetBranche()) AjouteElementsPris(*branche, elements);
    return elements;
}

bool CElementMc_AlternateContent::bDonneValeurs(CElementOOXML& detenteur) {
    if (m_bValeursLues) return true;
    // An alternate content in the branch offers the elements of the branch that it takes, as if they stood in its
    // place; it is written back with every branch, as the wrapper is.
    const std::vector<const CElementOOXML*> enfants = ElementsPris();
    // An element that has a field of its own in the holder, or joins its list, gets there as a copy, so that the
    // branch keeps what it read; the holder does not write the copies that the branch writes.
    const STSchema& schema = detenteur.vSchema();
    const auto* liste = detenteur.pclEn<CConteneurOOXML>();
    const CPartieOOXML* partie = detenteur.pclGetPartieEnglobante();
    const auto bGardable = [&](const CElementOOXML* enfant) { return enfant->pclEn<CElementInconnu>() || partie; };
    if (!liste || !std::ranges::all_of(enfants, bGardable)) return false;
    for (const CElementOOXML* enfant : enfants) {
        std::optional<size_t> rang = nLitValeurConservee(detenteur, *enfant);
        if (!rang && bRejointLaListe(detenteur, *enfant)) {
            const size_t avant = liste->Enfants().size();
            detenteur.vAjouteEnfant(enfant->pclClone(&detenteur));
            const auto copies = liste->Enfants().subspan(avant);
            m_empreintesListe.push_back(copies.empty() ? std::string() : sEmpreinteElement(partie, copies[0].get()));
            continue;
        }
        if (!rang && !enfant->pclEn<CElementInconnu>()) {
            rang = schema.nRang(enfant->Nom());
            detenteur.vAjouteEnfant(enfant->pclClone(&detenteur));
        }
        if (!rang) continue;
        detenteur.vNormaliseValeurs();
        // A value offered twice is one row: what it writes once the branch is read is what a change is told from.
        const auto donnee = std::ranges::find(m_valeurs, *rang, &STValeurDonnee::rang);
        if (donnee == m_valeurs.end()) {
            m_valeurs.push_back({*rang, sEmpreinteLigne(detenteur, *rang, partie)});
        } else {
            donnee->empreinte = sEmpreinteLigne(detenteur, *rang, partie);
        }
    }
    m_bValeursLues = true;
    return true;
}

void CElementMc_AlternateContent::AjouteLignesDonnees(std::vector<size_t>& lignes) const {
    for (const STValeurDonnee& valeur : m_valeurs) lignes.push_back(valeur.rang);
}

void CElementMc_AlternateContent::RetientValeursAuDehors(const CElementOOXML& detenteur) {
    if (!m_bValeursLues) return;
    const STSchema& schema = detenteur.vSchema();
    const CConteneurOOXML* prise = pclGetBranche();
    const CPartieOOXML* partie = detenteur.pclGetPartieEnglobante();
    // What the branch taken offers, through the alternate contents in it too, has been given; the rest of what
    // they offer is offered by other branches.
    const auto retient = [&](const CConteneurOOXML* branche) {
        if (!branche) return;
        PourChaqueElementOffert(*branche, [&](const CElementOOXML& enfant) {
            const std::optional<size_t> rang = schema.nRang(enfant.Nom());
            if (!rang || schema.enfants.lignes[*rang].genre == STEnfant::EGenre::Liste ||
                std::ranges::find(m_valeurs, *rang, &STValeurDonnee::rang) != m_valeurs.end() ||
                std::ranges::find(m_valeursAuDehors, *rang, &STValeurDonnee::rang) != m_valeursAuDehors.end())
                return;
            m_valeursAuDehors.push_back({*rang, sEmpreinteLigne(detenteur, *rang, partie)});
        });
    };
    for (const ElementPossede& choix : Enfants()) {
        if (choix.get() != prise) retient(choix->pclEn<CConteneurOOXML>());
    }
    if (repli.get() != prise) retient(repli.get());
    if (!prise) return;
    for (const ElementPossede& enfant : prise->Enfants()) {
        const auto* imbriquees = enfant->pclEn<CElementMc_AlternateContent>();
        if (!imbriquees) continue;
        for (const ElementPossede& choix : imbriquees->Enfants()) retient(choix->pclEn<CConteneurOOXML>());
        retient(imbriquees->repli.get());
    }
}

CElementMc_AlternateContent::ElementsTenus CElementMc_AlternateContent::Correspondances(const CElementOOXML& detenteur,
                                                                                        const CPartieOOXML& partie,
                                                                                        ElementsTenus& tenus) const {
    ElementsTenus correspondances;
    if (m_empreintesListe.empty()) return correspondances;
    // The copies are found again by what they write, which a copy of the holder writes too.
    std::vector<std::pair<const CElementOOXML*, std::string>> candidats;
    for (const ElementPossede& enfant : detenteur.Enfants()) {
        if (!enfant->pclEn<CElementMc_AlternateContent>() && std::ranges::find(tenus, enfant.get()) == tenus.end())
            candidats.emplace_back(enfant.get(), sEmpreinteElement(&partie, enfant.get()));
    }
    for (const std::string& empreinte : m_empreintesListe) {
        const auto trouve =
            std::ranges::find(candidats, empreinte, &std::pair<const CElementOOXML*, std::string>::second);
        correspondances.push_back(trouve == candidats.end() || empreinte.empty() ? nullptr : trouve->first);
        if (trouve != candidats.end()) {
            tenus.push_back(trouve->first);
            candidats.erase(trouve);
        }
    }
    return correspondances;
}

CElementMc_AlternateContent::STEcriture CElementMc_AlternateContent::Ecriture(const CElementOOXML& detenteur,
                                                                              const CPartieOOXML& partie) {
    STEcriture ecriture;
    ElementsTenus tenus;
    for (const ElementPossede& enfant : detenteur.Enfants()) {
        const auto* alternatives = enfant->pclEn<CElementMc_AlternateContent>();
        if (!alternatives) continue;
        const size_t avant = tenus.size();
        const ElementsTenus siennes = alternatives->Correspondances(detenteur, partie, tenus);
        if (std::ranges::find(siennes, nullptr) == siennes.end()) continue;
        // The holder has changed or taken out one of them: it writes what it holds, as if the branch were its own.
        tenus.resize(avant);
        ecriture.laches.push_back(alternatives);
    }
    ecriture.nonEcrits = std::move(tenus);
    ecriture.nonEcrits.insert(ecriture.nonEcrits.end(), ecriture.laches.begin(), ecriture.laches.end());
    return ecriture;
}

void CElementMc_AlternateContent::EcritResteDeLaBranche(const CElementOOXML& detenteur,
                                                        CContexteEcritureXML& contexte) const {
    for (const CElementOOXML* enfant : ElementsPris()) {
        const auto* inconnu = enfant->pclEn<CElementInconnu>();
        if (inconnu && !detenteur.vSchema().nRangValeur(inconnu->Nom())) contexte.bEcritElement(*inconnu);
    }
}

void CElementMc_AlternateContent::EcritBranche(const CConteneurOOXML& branche, CContexteEcritureXML& contexte) {
    contexte.EcritAttributsInconnus(branche.AttributsConserves());
    // A branch of an alternate content that stands in another's branch offers values to the holder of the outer one.
    const CElementMc_AlternateContent* alternatives = pclAlternativesExterieures(branche);
    const CElementOOXML* detenteur = alternatives ? alternatives->pclGetParent() : nullptr;
    // Every branch that offers a value that has changed writes the holder's: a reader that takes another branch than
    // this model did would otherwise get what was read, as if the change had not been made.
    const bool bDonne = detenteur && alternatives->m_bValeursLues;
    const auto valeurs =
        bDonne ? std::span<const STValeurDonnee>(alternatives->m_valeurs) : std::span<const STValeurDonnee>();
    std::vector<size_t> ecrites;
    for (const ElementPossede& enfant : branche.Enfants()) {
        const std::optional<size_t> rang = bDonne ? detenteur->vSchema().nRang(enfant->Nom()) : std::nullopt;
        const auto valeur = rang ? std::ranges::find(valeurs, *rang, &STValeurDonnee::rang) : valeurs.end();
        if (valeur == valeurs.end() && rang && bEcritAuDehors(*detenteur, *rang, contexte.Partie())) {
            // Only another branch offers it, and the holder writes its own beside the wrapper: a reader that takes
            // this branch would get two, once the holder has changed it. Until then the branch stays as read.
            const auto& lues = alternatives->m_valeursAuDehors;
            const auto lue = std::ranges::find(lues, *rang, &STValeurDonnee::rang);
            if (lue == lues.end() || lue->empreinte != sEmpreinteLigne(*detenteur, *rang, &contexte.Partie())) continue;
        }
        if (valeur == valeurs.end() || valeur->empreinte == sEmpreinteLigne(*detenteur, *rang, &contexte.Partie())) {
            contexte.bEcritElement(*enfant);
        } else if (std::ranges::find(ecrites, *rang) == ecrites.end()) {
            // The value has changed since it was read: the branch now writes what the holder holds, once.
            detenteur->vSchema().EcritLigne(*rang, *detenteur, contexte);
            ecrites.push_back(*rang);
        }
    }
}

EVisite CElementMc_AlternateContent::vnAccepteVisiteur(IVisiteurDOM& visiteur) {
    if (!visiteur.bVisiteToutesBranches()) return visiteur.nVisite(*this);
    return CConteneurOOXML::vnAccepteVisiteur(visiteur);
}

// A branch that gave copies of its elements to its holder's list has its content there.

EVisite CElementMc_AlternateContent::vnVisiteModele2(IVisiteurDocument& visiteur) {
    CConteneurOOXML* branche = m_empreintesListe.empty() ? pclGetBranche() : nullptr;
    return branche ? branche->vnVisiteModele2(visiteur) : EVisite::Continue;
}

uint32_t CElementMc_AlternateContent::vnCalculeLongueur() const {
    const CConteneurOOXML* branche = m_empreintesListe.empty() ? pclGetBranche() : nullptr;
    return branche ? branche->nGetLongueur() : 0;
}

void RetientValeursAuDehors(CElementOOXML& detenteur) {
    if (!detenteur.vSchema().bBranchesDonnentChamps()) return;
    for (const ElementPossede& enfant : detenteur.Enfants()) {
        if (auto* alternatives = enfant->pclEn<CElementMc_AlternateContent>())
            alternatives->RetientValeursAuDehors(detenteur);
    }
}

void DepileAlternateContent(CElementOOXML& parent, CElementMc_AlternateContent& alternatives) {
    CConteneurOOXML* branche = alternatives.pclGetBranche();
    if (!branche) return;
    for (ElementPossede& enfant : branche->RetireElements()) {
        if (parent.pclEn<CConteneurOOXML>() && nLitValeurConservee(parent, *enfant)) continue;
        enfant->SetParent(&parent);
        parent.vAjouteEnfant(std::move(enfant));
    }
}

}  // namespace zo
