// ooxml/wordml/tables/cell.cpp: the formatting in force in a cell, and its walk.
#include "ooxml/wordml/tables/cell.h"

#include <algorithm>

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/tables/table_style_lookup.h"

namespace zo {
namespace {

constexpr STEnfant kEnfantsTc[] = {
    Emplacement<&CElementW_tc::proprietes>("w:tcPr"),
    Famille(kBlocs),
};

}  // namespace

const STSchema CElementW_tc::kSchema{.enfants = kEnfantsTc};

uint32_t CElementW_tc::nGetFusionHorizontale() const {
    const auto* source = pclChercheProprietesCellule(*this, &CElementW_tcPr::colonnes);
    return source ? std::clamp(*source->colonnes, 1, kColonnesMax) : 1;
}

CElementW_Bordure* CElementW_tc::pclGetBordureCellule(ECoteBordure cote) const {
    const auto* source = pclChercheProprietesCellule(*this, [=](const auto& p) { return p.pclGetBordure(cote); });
    return source ? source->pclGetBordure(cote) : nullptr;
}

CElementW_Bordure* CElementW_tc::pclGetBordurePropre(ECoteBordure cote) const {
    return proprietes ? proprietes->pclGetBordure(cote) : nullptr;
}

CElementW_Bordure* CElementW_tc::pclGetOuCreeBordureCellule(ECoteBordure cote) {
    if (CElementW_Bordure* propre = pclGetBordurePropre(cote)) return propre;
    const CElementW_Bordure* heritee = pclGetBordureCellule(cote);
    if (heritee) {
        Assure(proprietes).AjouteBordure(std::make_unique<CElementW_Bordure>(*heritee));
    } else if (bEstCoteExterieur(cote)) {
        Assure(proprietes).AjouteBordure(std::make_unique<CElementW_Bordure>(cote));
    }
    return pclGetBordurePropre(cote);
}

CElementW_shd* CElementW_tc::pclGetTrameCellule() const {
    const auto* source = pclChercheProprietesCellule(*this, &CElementW_tcPr::trame);
    return source ? source->trame.get() : nullptr;
}

CElementW_shd* CElementW_tc::pclGetOuCreeTrameCellule() {
    SetTramePropre(true);
    return proprietes->trame.get();
}

void CElementW_tc::SetTramePropre(bool bPropre) {
    if (bPropre == bTramePropre()) return;
    CElementW_tcPr& propres = Assure(proprietes);
    if (bPropre) {
        propres.Assure(propres.trame).vCreeContenuParDefaut();
    } else {
        propres.pclPlace(propres.trame, nullptr);
    }
}

const STLargeur* CElementW_tc::pclGetLargeur() const {
    const auto* source = pclChercheProprietesCellule(*this, &CElementW_tcPr::largeur);
    return source ? &*source->largeur : nullptr;
}

STLargeur& CElementW_tc::LargeurPropre() {
    std::optional<STLargeur>& propre = Assure(proprietes).largeur;
    if (!propre) {
        const STLargeur* heritee = pclGetLargeur();
        propre = heritee ? *heritee : STLargeur();
    }
    return *propre;
}

ETypeLargeur CElementW_tc::nGetTypeLargeurCellule() const {
    const STLargeur* largeur = pclGetLargeur();
    return largeur ? largeur->eGetType() : ETypeLargeur::Absente;
}

int32_t CElementW_tc::nGetLargeurCellule() const {
    const STLargeur* largeur = pclGetLargeur();
    return largeur ? largeur->nGetMicrons() : 0;
}

double CElementW_tc::dGetLargeurPourcentCellule() const {
    const STLargeur* largeur = pclGetLargeur();
    return largeur ? largeur->dGetPourcent() : 0;
}

int32_t CElementW_tc::nGetMarge(ECoteBordure cote) const {
    const auto bDefinie = [=](const auto& p) { return p.marges && p.marges->Marge(cote); };
    if (const auto* source = pclChercheProprietesCellule(*this, bDefinie)) {
        return source->marges->Marge(cote)->nGetMicrons();
    }
    const auto* source = pclChercheProprietesTableau(*this, bDefinie);
    return source ? source->marges->Marge(cote)->nGetMicrons() : 0;
}

// A margin in twips that comes back to the twips it has keeps the unit that it was read in; one of another type
// becomes one in twips.
void CElementW_tc::SetMarge(ECoteBordure cote, int32_t marge) {
    CElementW_tcPr& propres = Assure(proprietes);
    std::optional<STLargeur>& propre = propres.Assure(propres.marges, ETypeElement::W_tcMar).Marge(cote);
    if (!propre || propre->eGetType() != ETypeLargeur::Twips) propre.emplace();
    propre->SetMicrons(std::max(marge, 0));
}

EAlignementVertical CElementW_tc::nGetAlignementVertical() const {
    const auto* source = pclChercheProprietesCellule(
        *this, [](const CElementW_tcPr& p) { return p.alignementVertical != EAlignementVertical::Aucun; });
    return source ? source->alignementVertical : EAlignementVertical::Haut;
}

// A cell that the file gives no block gets the empty paragraph that saving it writes: the caret has a place there, and
// the cell reads as it will once saved. One whose last block is a table is left so, as a page shows it: the paragraph
// that saving it writes after the table shows only once the file is read back.
void CElementW_tc::vApresLecture() {
    AccepteRevisionsMarquesParagraphe(*this);
    if (!bAUnBloc(*this)) AjouteEnFin(std::make_unique<CElementW_p>());
}

// Deleted text among the blocks goes, as it does among a content control's. A cell has one set of properties, which
// is written ahead of its blocks: a second, which a valid file never has, gives the first what it leaves out, and the
// first stands where both set a property, so that no property that the file gives is lost on saving.
void CElementW_tc::vAjouteEnfant(ElementPossede enfant) {
    if (auto* seconde = proprietes ? enfant->pclEn<CElementW_tcPr>() : nullptr)
        return proprietes->PrendManquantes(*seconde);
    if (!bAccepteRevisionEnfant(*enfant, *this)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CElementW_tc::vEcrit(CContexteEcritureXML& contexte) const {
    CElementDecrit::vEcrit(contexte);
    EcritParagrapheSiFinSansParagraphe(*this, contexte);
}

EVisite CElementW_tc::nVisiteEnfants(IVisiteurDocument& visiteur) const {
    return bProlongeUneFusion() ? EVisite::Continue : vnVisiteEnfantsModele2(visiteur);
}

EVisite CElementW_tc::vnVisiteModele2(IVisiteurDocument& visiteur) {
    if (bProlongeUneFusion()) return EVisite::Continue;
    return nVisiteEncadree(
        visiteur.nDebutCellule(*this), [&] { return nVisiteEnfants(visiteur); },
        [&] { return visiteur.nFinCellule(*this); });
}

uint32_t CElementW_tc::vnCalculeLongueur() const {
    return bProlongeUneFusion() ? 0 : CElementDecrit::vnCalculeLongueur();
}

}  // namespace zo
