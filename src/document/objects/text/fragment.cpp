// document/objects/text/fragment.cpp: the bounds of a fragment, and what it reads and changes of its range.
#include "document/objects/text/fragment.h"

#include <algorithm>

#include "document/editing/language_command.h"
#include "document/editing/replace_command.h"
#include "document/editing/rich_text.h"
#include "document/formats/style_commands.h"
#include "document/locks.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/text/element_arrays.h"
#include "document/objects/text/paragraph_arrays.h"
#include "document/objects/text/range_values.h"
#include "document/spelling/language_ids.h"
#include "document/undo/undo_manager.h"

namespace zo {
namespace {

uint32_t nLongueurDe(IDocument* histoire) {
    const CVerrouLectureDocument verrou(histoire);
    return histoire ? histoire->pclGetRacine().nGetLongueur() : 0;
}

/// Counted from 0, and never before the story's start.
uint32_t nPositionDans(IDocument* histoire, int32_t position) {
    return static_cast<uint32_t>(
        std::max<int64_t>(position < 0 ? int64_t{nLongueurDe(histoire)} + position : position - 1, 0));
}

}  // namespace

Ref<CDocFragmentVM> pclCreeDocFragmentVM(IDocument* histoire, STEtendue etendue) {
    return Cree<CDocFragmentVM>(histoire ? pclCreePlageDocument(histoire, etendue) : nullptr);
}

Ref<CDocFragmentVM> pclCreeDocFragmentVM(IDocument* histoire, int32_t position, int32_t longueur) {
    if (!histoire) return Cree<CDocFragmentVM>();
    return Cree<CDocFragmentVM>(pclCreePlageSignee(histoire, nPositionDans(histoire, position), longueur));
}

Ref<CDocFragmentVM> pclCreeFragmentJusquALaFin(IDocument* histoire, int32_t position) {
    const uint32_t debut = nPositionDans(histoire, position);
    return pclCreeDocFragmentVM(histoire, {debut, std::max(debut, nPositionDans(histoire, -1))});
}

void CDocFragmentVM::SetPlage(Ref<CPlageDocument> plage) {
    m_plage = std::move(plage);
    m_miseEnForme = m_miseEnPage = nullptr;
}

Ref<CPlageDocument> CDocFragmentVM::piGetPlage(CXError& erreur) const {
    if (piGetHistoire()) return m_plage;
    erreur.SetErreur(EErreur::ObjetNonAttache);
    return nullptr;
}

STEtendue CDocFragmentVM::EtendueEntiere() const {
    return m_plage ? m_plage->EtendueEntiere() : STEtendue();
}

CDocFragmentVM::STBornes CDocFragmentVM::Bornes() const {
    if (!m_plage) return {};
    const STEtendue brute = m_plage->Etendue(), entiere = EtendueEntiere();
    const int64_t ancre = m_plage->nGetDebut(), longueur = static_cast<int32_t>(m_plage->nGetLongueur());
    const int64_t avant = int64_t{brute.debut} - entiere.debut, apres = int64_t{entiere.fin} - brute.fin;
    // A range that runs backwards is anchored at its end. One that runs to the end of the story keeps the length
    // that says so.
    if (brute.debut != ancre) return {ancre + apres, longueur - avant - apres};
    if (m_plage->nGetLongueur() == kLongueurJusquALaFin) return {ancre - avant, longueur};
    return {ancre - avant, longueur + avant + apres};
}

int32_t CDocFragmentVM::nGetDebut() const {
    return m_plage ? static_cast<int32_t>(Bornes().ancre + 1) : 0;
}

void CDocFragmentVM::SetDebut(int32_t position) {
    if (!m_plage) return;
    const uint32_t debut = nPositionDans(piGetHistoire(), position);
    // An end that lies more than the largest length away, past every story, is not taken as one that lies before.
    const int64_t longueur = int64_t{m_plage->nGetFin()} - debut;
    m_plage->SetPlageSignee(debut, static_cast<int32_t>(std::clamp<int64_t>(longueur, INT32_MIN, INT32_MAX)));
}

int32_t CDocFragmentVM::nGetFin() const {
    if (!m_plage) return 0;
    // A length that runs past every story, up to the largest, would wrap in 32 bits; the end stops at the largest.
    const STBornes bornes = Bornes();
    return static_cast<int32_t>(std::clamp<int64_t>(bornes.ancre + 1 + bornes.longueur, INT32_MIN, INT32_MAX));
}

void CDocFragmentVM::SetFin(int32_t position) {
    if (m_plage) SetLongueur(static_cast<int32_t>(nPositionDans(piGetHistoire(), position) - Bornes().ancre));
}

int32_t CDocFragmentVM::nGetLongueur() const {
    return m_plage ? static_cast<int32_t>(std::clamp<int64_t>(Bornes().longueur, INT32_MIN, INT32_MAX)) : 0;
}

void CDocFragmentVM::SetLongueur(int32_t longueur) {
    // From the anchor that the fragment answers, so that a length given back as it reads keeps the range.
    if (m_plage) m_plage->SetPlageSignee(static_cast<uint32_t>(Bornes().ancre), longueur);
}

std::u16string CDocFragmentVM::sGetTexte() const {
    IDocument* histoire = piGetHistoire();
    return histoire ? sTexteDePlage(*histoire, EtendueEntiere()) : std::u16string();
}

void CDocFragmentVM::SetTexte(std::u16string_view texte, CXError& erreur) {
    IDocument* histoire = piGetHistoire();
    if (!histoire) return;
    const CVerrouEcritureDocument verrou(histoire);
    const STEtendue etendue = EtendueEntiere();
    // The characters that it reads change nothing when they are given again: a replacement would give them all the
    // format of the first. It replaces all the same a range some of whose positions read as none, such as a picture or
    // a field, which the text is to take the place of. The count of positions tells apart a paragraph mark, which
    // reads as a CR LF, from a CR LF that a text of a file holds, which takes a position for each of its characters;
    // a list label, which a replacement keeps, reads as nothing.
    uint32_t positions = 0;
    if (sTexteDePlage(*histoire, etendue, &positions) == texte &&
        positions + nEtiquettesDePlage(*histoire, etendue) == etendue.nLongueur())
        return;
    const uint32_t options = nOptionsRemplacementDe(m_plage->MetAJourSegments());
    // A range that holds nothing an edit may take, such as the mark that ends a link or a field, or a part of a
    // field's result, stays as it is; the caller learns that its text was not written, unless it was there already.
    if (!TexteRicheDe(*histoire).Remplace(texte, etendue.debut, nLongueurSignee(etendue), options) &&
        sGetTexte() != texte)
        erreur.SetErreur(EErreur::OperationImpossible);
}

bool CDocFragmentVM::bEstSurligne() const {
    return m_plage && m_plage->Marque().genre == EGenreMarque::Surlignage;
}

void CDocFragmentVM::SetSurligne(bool bSurligne) {
    if (!m_plage || bSurligne == bEstSurligne()) return;
    STMarquePlage marque = m_plage->Marque();
    marque.genre = bSurligne ? EGenreMarque::Surlignage : EGenreMarque::Aucune;
    m_plage->SetMarque(marque);  // Which has the marks drawn again.
}

CXString CDocFragmentVM::sGetStyle() const {
    IDocument* histoire = piGetHistoire();
    return histoire ? sStyleCommun(*histoire, EtendueEntiere()) : CXString();
}

void CDocFragmentVM::SetStyle(std::u16string_view style, CXError& erreur) {
    IDocument* histoire = piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    if (histoire && !bEnregistre<CCommandeStyleFragment>(*histoire, EtendueEntiere(), style))
        bSignaleRefus(histoire, erreur);
}

CXString CDocFragmentVM::sGetLangue() const {
    IDocument* histoire = piGetHistoire();
    return histoire ? sLangueCommune(*histoire, EtendueEntiere()) : CXString();
}

void CDocFragmentVM::SetLangue(std::u16string_view langue, CXError& erreur) {
    if (!piGetHistoire() || (!langue.empty() && !bVerifieCodeLangue(langue, &erreur))) return;
    if (!bEnregistre<CCommandeLangueFragment>(*m_plage, langue)) bSignaleRefus(piGetHistoire(), erreur);
}

EGenreHistoire CDocFragmentVM::nGetGenreHistoire() const {
    IDocument* histoire = piGetHistoire();
    const CVerrouLectureDocument verrou(histoire);
    return histoire ? histoire->nGetGenreHistoire() : EGenreHistoire::Corps;
}

uint64_t CDocFragmentVM::nGetIdentiteHistoire() const {
    const IDocument* histoire = piGetHistoire();
    return histoire ? histoire->nGetIdentiteHistoire() : 0;
}

Ref<IElementVM> CDocFragmentVM::pclGetMiseEnForme() {
    if (!m_miseEnForme) m_miseEnForme = m_plage ? pclCreeDocMiseEnFormeVM(m_plage) : Cree<CDocMiseEnFormeVM>();
    return m_miseEnForme;
}

Ref<IElementVM> CDocFragmentVM::pclGetMiseEnPage() {
    if (!m_miseEnPage) m_miseEnPage = m_plage ? pclCreeDocMiseEnPageVM(m_plage) : Cree<CDocMiseEnPageVM>();
    return m_miseEnPage;
}

Ref<ICollectionVM> CDocFragmentVM::pclGetElements() const {
    return Cree<CTableauVMElementsPlage>(m_plage);
}

Ref<ICollectionVM> CDocFragmentVM::pclGetFragments() const {
    return Cree<CTableauVMFragmentsPlage>(m_plage);
}

Ref<ICollectionVM> CDocFragmentVM::pclGetParagraphes() const {
    return Cree<CTableauVMParagraphesPlage>(m_plage);
}

}  // namespace zo
