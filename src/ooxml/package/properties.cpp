// ooxml/package/properties.cpp: the document's properties, and those that the package keeps up to date.
#include "ooxml/package/properties.h"

#include <limits>

#include "ooxml/package/package.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/values/forms.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

using enum ETypeElement;

constexpr STAttribut kAttributsPropriete[] = {Attribut<&CElementPropriete::langue>("xml:lang").SiNonVide()};

constexpr STEnfant kEnfantsCore[] = {
    Liste<CElementPropriete, Dc_creator>("dc:creator"),
    Liste<CElementPropriete, Dc_title>("dc:title"),
    Liste<CElementPropriete, Cp_category>("cp:category"),
    Liste<CElementPropriete, Cp_contentStatus>("cp:contentStatus"),
    Liste<CElementPropriete, Dcterms_created>("dcterms:created"),
    Liste<CElementPropriete, Dc_description>("dc:description"),
    Liste<CElementPropriete, Cp_keywords>("cp:keywords"),
    Liste<CElementPropriete, Cp_lastModifiedBy>("cp:lastModifiedBy"),
    Liste<CElementPropriete, Cp_lastPrinted>("cp:lastPrinted"),
    Liste<CElementPropriete, Dcterms_modified>("dcterms:modified"),
    Liste<CElementPropriete, Cp_revision>("cp:revision"),
    Liste<CElementPropriete, Dc_subject>("dc:subject"),
};

constexpr STEnfant kEnfantsApp[] = {Liste<CElementPropriete, Ep_Company>("ep:Company")};

bool bEstConnue(EProprieteDocument propriete) {
    return propriete >= EProprieteDocument::Auteur && propriete <= EProprieteDocument::Societe;
}

ETypeElement eTypeDe(EProprieteDocument propriete) {
    return static_cast<ETypeElement>(static_cast<int32_t>(Dc_creator) + static_cast<int32_t>(propriete));
}

ETypeElement ePartieDe(EProprieteDocument propriete) {
    return propriete == EProprieteDocument::Societe ? PartieApp : PartieCore;
}

CElementPropriete* pclCherchePropriete(const CPaquetDocx& paquet, EProprieteDocument propriete) {
    const CPartieOOXML* partie = bEstConnue(propriete) ? paquet.pclGetPartie(ePartieDe(propriete)) : nullptr;
    return partie ? static_cast<CElementPropriete*>(partie->pclChercheEnfantParType(eTypeDe(propriete))) : nullptr;
}

CValeurVM Maintenant() {
    return CValeurVM::DateHeure(STDateHeure::MaintenantUTC());
}

bool bEstTypeDate(ETypeElement type) {
    return type == Dcterms_created || type == Dcterms_modified || type == Cp_lastPrinted;
}

/// A date that no file can hold, as the empty one: its element would be empty, which is no date either.
bool bEstDateSansTexte(EProprieteDocument propriete, const CValeurVM& valeur) {
    if (!bEstTypeDate(eTypeDe(propriete))) return false;
    const std::optional<STDateHeure> date = valeur.EnDateHeure();
    return date && !date->bDateValide();
}

}  // namespace

const STSchema CElementPropriete::kSchema{.attributs = kAttributsPropriete};

bool CElementPropriete::bEstDate() const {
    return bEstTypeDate(nGetTypeElement());
}

bool CElementPropriete::bEstJourSansHeure() const {
    if (!bEstDate()) return false;
    STDateHeureISO lue;
    STDateHeure::nDepuisISO8601(lue, sDepuisUTF8(SansBlancs(texte)));
    return lue.dateSeule && lue.date.bDateValide();
}

bool bProprieteJourSansHeure(const CPaquetDocx& paquet, EProprieteDocument propriete) {
    const CElementPropriete* element = pclCherchePropriete(paquet, propriete);
    return element && element->bEstJourSansHeure();
}

CValeurVM CElementPropriete::GetValeur() const {
    if (!bEstDate()) return CValeurVM::Texte(sDepuisUTF8(texte));
    return CValeurVM::DateHeure(LitDateAttribut(texte));
}

bool CElementPropriete::SetValeur(const CValeurVM& valeur) {
    std::string nouveau;
    if (!bEstDate()) {
        // A text that memory runs out for throws: it is no value that the property refuses.
        const std::optional<CXString> chaine = valeur.EnChaine();
        if (!chaine) return false;
        // The written part can hold no NUL, nor what XML cannot hold.
        nouveau = sVersUTF8(sTenuParFichier(chaine->Vue()));
    } else {
        const std::optional<STDateHeure> date = valeur.EnDateHeure();
        if (!date) return false;
        // "0000-00-00" would make the file invalid.
        if (date->bDateValide()) {
            nouveau = sFormate("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date->annee, date->mois, date->jour,
                               date->nHeure(), date->nMinute(), date->nSeconde(), date->nMilliseconde());
        }
    }
    // The new text is whole before the former value goes: when memory runs out, the element keeps all of that value.
    DetruitEnfants();
    texte = std::move(nouveau);
    return true;
}

void CElementPropriete::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    bLitAttribut(kAttributsPropriete, static_cast<CElementOOXML*>(this), nom, valeur);
}

void CElementPropriete::vEcrit(CContexteEcritureXML& contexte) const {
    if (eGetEspaceNoms() == EEspaceNoms::Dct) {
        contexte.EcritAttribut("xsi:type", contexte.sNomQualifie("dcterms:W3CDTF"));
    }
    EcritAttributs(contexte);
    contexte.EcritTexte(texte);
    EcritEnfants(contexte);
}

const STSchema CPartieDocx_core::kSchema{.enfants = kEnfantsCore};

void CPartieDocx_core::vCreeContenuParDefaut() {
    for (const EEspaceNoms espace : {EEspaceNoms::Cp, EEspaceNoms::Dc, EEspaceNoms::Dct, EEspaceNoms::Xsi}) {
        AjouteDeclarationEspaceNoms(espace);
    }
    AjouteEnFin(std::make_unique<CElementPropriete>(Dcterms_created)).SetValeur(Maintenant());
}

const STSchema CPartieDocx_app::kSchema{.enfants = kEnfantsApp};

void CPartieDocx_app::vCreeContenuParDefaut() {
    AjouteDeclarationEspaceNoms(EEspaceNoms::Ep, true);
    AjouteDeclarationEspaceNoms(EEspaceNoms::Vt);
}

CValeurVM CPaquetDocx::GetPropriete(EProprieteDocument propriete) const {
    const CElementPropriete* element = pclCherchePropriete(*this, propriete);
    return element ? element->GetValeur() : CValeurVM();
}

bool CPaquetDocx::SetPropriete(EProprieteDocument propriete, const CValeurVM& valeur) {
    if (!bEstConnue(propriete)) return false;
    // Such a date clears the property, which then reads as the empty date, the one that a new part is made with too.
    if (bEstDateSansTexte(propriete, valeur)) {
        if (!pclAssurePartie(ePartieDe(propriete))) return false;
        if (CElementPropriete* existant = pclCherchePropriete(*this, propriete)) existant->pclDetache();
        return true;
    }
    if (CElementPropriete* existant = pclCherchePropriete(*this, propriete)) return existant->SetValeur(valeur);

    // The value is converted before its part is made: one that the property refuses leaves the package as it was.
    auto element = std::make_unique<CElementPropriete>(eTypeDe(propriete));
    if (!element->SetValeur(valeur)) return false;
    CPartieOOXML* partie = pclAssurePartie(ePartieDe(propriete));
    if (!partie) return false;
    // A part made now may hold the property already, as a new one holds the date of its creation.
    if (CElementPropriete* fait = pclCherchePropriete(*this, propriete)) return fait->SetValeur(valeur);
    partie->AjouteDeclarationEspaceNoms(element->eGetEspaceNoms());
    if (element->eGetEspaceNoms() == EEspaceNoms::Dct) partie->AjouteDeclarationEspaceNoms(EEspaceNoms::Xsi);
    partie->AjouteEnFin(std::move(element));
    return true;
}

void CPaquetDocx::AssureProprieteCreation() {
    const CElementPropriete* creation = pclCherchePropriete(*this, EProprieteDocument::Creation);
    if (!creation || creation->texte.empty()) SetPropriete(EProprieteDocument::Creation, Maintenant());
}

namespace {

/// Puts a property back as it is now, or takes it away when there is none yet. It runs once a save has failed, perhaps
/// for want of memory, so it takes none: the text that it keeps is swapped back.
std::function<void()> RemiseDe(CPaquetDocx& paquet, EProprieteDocument propriete) {
    CElementPropriete* element = pclCherchePropriete(paquet, propriete);
    if (!element) {
        return [&paquet, propriete] {
            if (CElementPropriete* ajoute = pclCherchePropriete(paquet, propriete)) ajoute->pclDetache();
        };
    }
    return [element = Poignee<CElementPropriete>(element), texte = element->texte]() mutable {
        if (element) element->texte.swap(texte);
    };
}

}  // namespace

std::function<void()> CPaquetDocx::DateEtNumeroteLaRevision() {
    // Made whole before anything changes: running out of memory on the way puts back what has changed.
    std::function<void()> remise = [remiseDate = RemiseDe(*this, EProprieteDocument::Modification),
                                    remiseRevision = RemiseDe(*this, EProprieteDocument::Revision)] {
        remiseRevision();
        remiseDate();
    };
    try {
        SetPropriete(EProprieteDocument::Modification, Maintenant());
        const CElementPropriete* revision = pclCherchePropriete(*this, EProprieteDocument::Revision);
        // A file written with its elements laid out on lines has the number between line breaks.
        const std::string_view texte = revision ? SansBlancsXML(revision->texte) : "";
        size_t nLus = 0;
        // Read in full: a number cut to 32 bits would be written back as another. One too great to count on is left.
        const int64_t numero = nTexteVersEntier64(texte, &nLus);
        if (nLus == texte.size() && numero < std::numeric_limits<int64_t>::max() &&
            numero > std::numeric_limits<int64_t>::min()) {
            SetPropriete(EProprieteDocument::Revision, CValeurVM::Texte(sEntierVersTexte(numero + 1)));
        }
    } catch (...) {
        remise();
        throw;
    }
    return remise;
}

}  // namespace zo
