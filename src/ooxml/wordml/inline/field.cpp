// ooxml/wordml/inline/field.cpp: the attributes, children and events of field elements.
#include "ooxml/wordml/inline/field.h"

#include <new>

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/wrapper.h"

namespace zo {
namespace {

constexpr auto kGenres = Vocabulaire(EGenreCaractereChamp::Debut, {"begin", "separate", "end"});

constexpr STAttribut kVerrou = Attribut<&CElementChamp::verrou>("w:fldLock");
constexpr STAttribut kPerime = Attribut<&CElementChamp::perime>("w:dirty");

constexpr STAttribut kAttributsFldChar[] = {Attribut<&CElementW_fldChar::genre, kGenres>("w:fldCharType"), kVerrou,
                                            kPerime};
constexpr STAttribut kAttributsFldSimple[] = {Attribut<&CElementW_fldSimple::instruction>("w:instr"), kVerrou, kPerime};
/// A result holds what a link does, another simple field among it, whose text it shows: the update of the outer one
/// takes the inner one along when it stands between the outer one's texts, as it does a complex field there.
constexpr STEnfant kEnfantsFldSimple[] = {Famille(kContenuEnLigne)};

}  // namespace

IParagrapheDocument* CElementChamp::pclGetParagraphe() {
    return pclConteneurTexte(*this);
}

const STSchema CElementW_fldChar::kSchema{.attributs = kAttributsFldChar};

void CElementW_fldChar::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    bLitAttribut(kAttributsFldChar, static_cast<CElementOOXML*>(this), nom, valeur);
}

void CElementW_fldChar::vAjouteEnfant(ElementPossede enfant) {
    DetruitEnfants();
    AjouteEnFin(std::move(enfant));
}

void CElementW_instrText::vAjouteTexte(std::string_view texte) {
    // A piece that memory runs out for would be lost from the text read, and from the next save.
    if (m_sTexte.nAjouteCaracteres(sDepuisUTF8(texte)) != resultat_valeur::kOk) throw std::bad_alloc();
}

const STSchema CElementW_fldSimple::kSchema{.attributs = kAttributsFldSimple, .enfants = kEnfantsFldSimple};

void CElementW_fldSimple::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

EVisite CElementW_fldSimple::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return nVisiteEncadree(
        visiteur.nDebutChampSimple(*this), [&] { return nVisiteContenu(visiteur); },
        [&] { return visiteur.nFinChampSimple(*this); });
}

namespace {

/// Offers the runs of a result, in their order, to `action` until it answers true; whether one did.
template <class Action>
bool bOffreRuns(const CConteneurOOXML& conteneur, const Action& action) {
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (auto* run = enfant->pclEn<CElementW_r>()) {
            if (action(*run)) return true;
        } else if ((enfant->pclEn<CElementW_hyperlink>() || enfant->pclEn<CElementW_fldSimple>() ||
                    bEstEnveloppe(*enfant)) &&
                   bOffreRuns(*enfant->pclEn<CConteneurOOXML>(), action)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CElementW_r*> CElementW_fldSimple::RunsDuResultat() const {
    std::vector<CElementW_r*> runs;
    bOffreRuns(*this, [&](CElementW_r& run) {
        runs.push_back(&run);
        return false;
    });
    return runs;
}

CElementW_r* CElementW_fldSimple::pclPremierRunDuResultat() const {
    CElementW_r* premier = nullptr;
    bOffreRuns(*this, [&](CElementW_r& run) {
        premier = &run;
        return true;
    });
    return premier;
}

}  // namespace zo
