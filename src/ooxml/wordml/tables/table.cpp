// ooxml/wordml/tables/table.cpp: how a table is read, written, walked and asked about itself.
#include "ooxml/wordml/tables/table.h"

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/tables.h"
#include "ooxml/tree/writer.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table_style_lookup.h"

namespace zo {
namespace {

constexpr STEnfant kEnfantsTbl[] = {
    Emplacement<&CElementW_tbl::proprietes>("w:tblPr"),
    Emplacement<&CElementW_tbl::grille>("w:tblGrid"),
    Liste<CElementW_tr>("w:tr"),
    Liste<CElementW_sdt>("w:sdt"),
    Famille(kEnveloppes),
    Famille(kMarquesSignet),
};

/// In the order of `EAlignementTableau`.
constexpr EJustification kJustificationsTableau[] = {EJustification::Gauche, EJustification::Droite,
                                                     EJustification::Centre, EJustification::Justifie,
                                                     EJustification::KashidaMoyen};

/// Of two marks the later one counts, and the deletion when they have the same date.
bool bEstSupprimee(const CElementW_trPr& ligne) {
    if (!ligne.suppression || !ligne.insertion) return static_cast<bool>(ligne.suppression);
    return nInstantRevision(ligne.suppression->revision.date) >= nInstantRevision(ligne.insertion->revision.date);
}

/// Whether a child is a row, or is kept XML that wraps one.
bool bPorteUneLigne(const ElementPossede& element) {
    return element->Nom() == "w:tr" || std::ranges::any_of(element->Enfants(), bPorteUneLigne);
}

/// Also of the rows that its content controls hold. Answers whether it took a row out. The ends of moves' ranges go,
/// among the rows as among a row's cells: the moves are accepted.
bool bAccepteRevisionsLignes(CConteneurOOXML& conteneur) {
    bool bLigneSupprimee = false;
    RetireBornesDeplacement(conteneur);
    for (ElementPossede& enfant : conteneur.RetireElements()) {
        if (auto* ligne = enfant->pclEn<CElementW_tr>()) RetireBornesDeplacement(*ligne);
        if (auto* ligne = enfant->pclEn<CElementW_tr>(); ligne && ligne->proprietes) {
            CElementW_trPr& marques = *ligne->proprietes;
            if (bEstSupprimee(marques)) {
                bLigneSupprimee = true;
                // The marks of its ranges stay among the rows, where it stood.
                RetireMarquesPlage(*ligne, [&](ElementPossede marque) { conteneur.AjouteEnFin(std::move(marque)); });
                continue;
            }
            marques.pclPlace(marques.insertion, nullptr);
            marques.pclPlace(marques.suppression, nullptr);
        } else if (bEstEnveloppe(*enfant)) {
            bLigneSupprimee |= bAccepteRevisionsLignes(*enfant->pclEn<CConteneurOOXML>());
        }
        conteneur.AjouteEnFin(std::move(enfant));
    }
    return bLigneSupprimee;
}

const STLargeur* pclLargeurPropre(const CElementW_tbl& tableau) {
    return tableau.proprietes && tableau.proprietes->largeur ? &*tableau.proprietes->largeur : nullptr;
}

}  // namespace

namespace {

CLongueur<uint32_t> LargeurColonne(const CElementOOXML& colonne) {
    CLongueur<uint32_t> largeur = 0;
    if (const auto* conteneur = colonne.pclEn<CConteneurOOXML>()) {
        conteneur->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
            // By its namespace: an attribute of another namespace with the same local name is no width.
            if (bDesigneAttribut(STNom("w:w"), attribut.nom)) kTwips.bLit(attribut.valeur, largeur);
        });
    }
    return largeur;
}

}  // namespace

// A column is read as an unknown element, and becomes a width only once it comes to the grid itself. The columns of an
// alternate content are those of the branch taken, and of the branch taken by an alternate content within it, at the
// place of the wrapper among the others; the wrapper stays
// as it was read, and is written there again for as long as the grid keeps those widths.
void CElementW_tblGrid::vAjouteEnfant(ElementPossede enfant) {
    if (enfant->Nom() == "w:gridCol") return largeurs.push_back(LargeurColonne(*enfant));
    const auto* alternatives = enfant->pclEn<CElementMc_AlternateContent>();
    if (!alternatives) return CElementDecrit::vAjouteEnfant(std::move(enfant));
    STColonnesAlternatives colonnes{largeurs.size(), {}};
    for (const CElementOOXML* colonne : alternatives->ElementsPris()) {
        if (colonne->Nom() == "w:gridCol") colonnes.lues.push_back(LargeurColonne(*colonne));
    }
    // Nothing can fail once the wrapper is a child: each of them has its record.
    largeurs.reserve(largeurs.size() + colonnes.lues.size());
    m_alternatives.reserve(m_alternatives.size() + 1);
    CElementDecrit::vAjouteEnfant(std::move(enfant));
    largeurs.insert(largeurs.end(), colonnes.lues.begin(), colonnes.lues.end());
    m_alternatives.push_back(std::move(colonnes));
}

void CElementW_tblGrid::vApresCopie(const CElementOOXML& source) {
    // The copied wrappers came back through `vAjouteEnfant`, which counted their columns a second time.
    const auto& grille = static_cast<const CElementW_tblGrid&>(source);
    largeurs = grille.largeurs;
    m_alternatives = grille.m_alternatives;
}

void CElementW_tblGrid::vEcrit(CContexteEcritureXML& contexte) const {
    EcritAttributs(contexte);
    std::vector<const CElementOOXML*> autres;
    std::vector<const CElementOOXML*> wrappers;
    for (const ElementPossede& enfant : Enfants()) {
        (enfant->pclEn<CElementMc_AlternateContent>() ? wrappers : autres).push_back(enfant.get());
    }
    const auto bTelQueLu = [&](const STColonnesAlternatives& colonnes) {
        return colonnes.premiere + colonnes.lues.size() <= largeurs.size() &&
               std::equal(colonnes.lues.begin(), colonnes.lues.end(), largeurs.begin() + colonnes.premiere);
    };
    size_t colonne = 0;
    for (size_t k = 0; k <= m_alternatives.size(); ++k) {
        const bool bDerniere = k == m_alternatives.size();
        for (const size_t fin = bDerniere ? largeurs.size() : std::min(m_alternatives[k].premiere, largeurs.size());
             colonne < fin; ++colonne) {
            contexte.DebutElement("w:gridCol");
            contexte.EcritAttribut("w:w", largeurs[colonne], kTwips);
            contexte.FinElement();
        }
        // A wrapper whose columns the grid has changed writes nothing: the grid writes what it holds in their place.
        if (!bDerniere && k < wrappers.size() && colonne == m_alternatives[k].premiere &&
            bTelQueLu(m_alternatives[k])) {
            contexte.bEcritElement(*wrappers[k]);
            colonne += m_alternatives[k].lues.size();
        }
    }
    for (const CElementOOXML* autre : autres) contexte.bEcritElement(*autre);
}

const STSchema CElementW_tbl::kSchema{.enfants = kEnfantsTbl};

CElementW_tr* CElementW_tbl::pclGetLigne(size_t rang) const {
    if (rang >= m_nLignes) return nullptr;
    return m_nLignes == nGetNombreEnfants() ? Enfant(rang).pclEn<CElementW_tr>() : Lignes()[rang];
}

void CElementW_tbl::vEnfantAttache(CElementOOXML& enfant) {
    if (enfant.pclEn<CElementW_tr>()) ++m_nLignes;
}

void CElementW_tbl::vEnfantDetache(CElementOOXML& enfant) {
    if (enfant.pclEn<CElementW_tr>()) --m_nLignes;
}

CElementW_Bordure* CElementW_tbl::pclGetBordure(ECoteBordure cote) const {
    const auto* source = pclChercheProprietesTableau(*this, [=](const auto& p) { return p.pclGetBordure(cote); });
    return source ? source->pclGetBordure(cote) : nullptr;
}

CElementW_shd* CElementW_tbl::pclGetTrame() const {
    const auto* source = pclChercheProprietesTableau(*this, &CElementW_tblPr::trame);
    return source ? source->trame.get() : nullptr;
}

EAlignementTableau CElementW_tbl::nGetAlignement() const {
    const auto* source = pclChercheProprietesTableau(*this, &CElementW_tblPr::justification);
    const auto* trouvee = std::ranges::find(kJustificationsTableau, source ? source->justification : std::nullopt);
    return static_cast<EAlignementTableau>(
        trouvee == std::end(kJustificationsTableau) ? 0 : trouvee - kJustificationsTableau);
}

void CElementW_tbl::SetAlignement(EAlignementTableau alignement) {
    const auto rang = static_cast<size_t>(alignement);
    Assure(proprietes).justification = kJustificationsTableau[rang < std::size(kJustificationsTableau) ? rang : 0];
}

int32_t CElementW_tbl::nGetRetrait() const {
    const auto* source = pclChercheProprietesTableau(*this, &CElementW_tblPr::retrait);
    return source ? source->retrait->nGetMicrons() : 0;
}

// An indent in twips that comes back to the twips it has keeps the unit that it was read in; one of another type
// becomes one in twips.
void CElementW_tbl::SetRetrait(int32_t retrait) {
    std::optional<STLargeur>& propre = Assure(proprietes).retrait;
    if (!propre || propre->eGetType() != ETypeLargeur::Twips) propre.emplace();
    propre->SetMicrons(retrait);
}

std::u16string CElementW_tbl::GetStyle() const {
    return proprietes && proprietes->style ? sDepuisUTF8(*proprietes->style) : std::u16string();
}

void CElementW_tbl::SetStyle(std::u16string_view id) {
    Assure(proprietes).style = id.empty() ? std::nullopt : std::optional(sVersUTF8(id));
    OublieLongueurs();  // A table style may number its paragraphs.
}

bool CElementW_tbl::bAjustementAuto() const {
    return !proprietes || proprietes->disposition != EDispositionTableau::Fixe;
}

ETypeLargeur CElementW_tbl::nGetTypeLargeur() const {
    if (!proprietes) return ETypeLargeur::Nulle;
    return proprietes->largeur ? proprietes->largeur->eGetType() : ETypeLargeur::Absente;
}

int32_t CElementW_tbl::nGetLargeurTableau() const {
    const STLargeur* largeur = pclLargeurPropre(*this);
    return largeur ? largeur->nGetMicrons() : 0;
}

double CElementW_tbl::dGetLargeurPourcent() const {
    const STLargeur* largeur = pclLargeurPropre(*this);
    return largeur ? largeur->dGetPourcent() : 0;
}

bool CElementW_tbl::bGetPositionFlottante(STPositionFlottante& position) const {
    if (!proprietes || !proprietes->position) return false;
    const STPositionTableau& source = *proprietes->position;
    const bool bDepuisPage = source.ancrageVertical == EAncrageCadre::Page;
    const bool bADroite = source.alignementX == EAlignementXCadre::Droite;
    if (!bDepuisPage && !bADroite) return false;
    position = {bDepuisPage, source.ancrageHorizontal == EAncrageCadre::Page, bADroite, static_cast<double>(source.x),
                static_cast<double>(source.y)};
    return true;
}

int32_t CElementW_tbl::nGetLargeurColonne(size_t colonne) const {
    return colonne < nGetNbColonnesGrille() ? nTwipsVersMicrons(grille->largeurs[colonne]) : 0;
}

void CElementW_tbl::SetLargeurColonne(size_t colonne, int32_t largeur) {
    if (!grille) return;
    if (colonne >= grille->largeurs.size()) grille->largeurs.resize(colonne + 1);
    ChangeLongueur(grille->largeurs[colonne], std::max(nMicronsVersTwips(largeur), 0));
}

void CElementW_tbl::AccepteRevisionsLignes() {
    m_bSupprime = bAccepteRevisionsLignes(*this) && std::ranges::none_of(Enfants(), bPorteUneLigne);
    // A table that goes leaves the marks of its ranges among the blocks, where it stood.
    CElementOOXML* parent = pclGetParent();
    if (m_bSupprime && parent)
        RetireMarquesPlage(*this, [&](ElementPossede marque) { parent->vAjouteEnfant(std::move(marque)); });
}

void CElementW_tbl::vApresLecture() {
    AccepteRevisionsLignes();
    CalculeFormatsConditionnelsTableau(*this);
}

// Deleted text among the rows goes, as it does among a content control's. A second set of properties, which a valid
// file never has, gives the first what it leaves out, as a cell's does.
void CElementW_tbl::vAjouteEnfant(ElementPossede enfant) {
    if (auto* seconde = proprietes ? enfant->pclEn<CElementW_tblPr>() : nullptr)
        return proprietes->PrendManquantes(*seconde);
    if (!bAccepteRevisionEnfant(*enfant, *this)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

bool CElementW_tbl::bDoitEcrire() const {
    return bUnAvecEnveloppes<CElementW_tr>(*this, [](const CElementW_tr& ligne) {
        return bUnAvecEnveloppes<CElementW_tc>(ligne, [](const CElementW_tc&) { return true; });
    });
}

namespace {

/// The marks of bookmarks, but also those of a comment's range or of a permission, which would otherwise leave their
/// range with one end, or none.
void EcritMarquesPlage(const CElementOOXML& element, CContexteEcritureXML& contexte) {
    for (const ElementPossede& enfant : element.Enfants()) {
        if (bEstMarquePlage(*enfant))
            contexte.bEcritElement(*enfant);
        else
            EcritMarquesPlage(*enfant, contexte);  // A row, or a content control or a wrapper of rows or cells.
    }
}

}  // namespace

void CElementW_tbl::vEcritAuLieu(CContexteEcritureXML& contexte) const {
    EcritMarquesPlage(*this, contexte);
}

namespace {

void EcritVide(CContexteEcritureXML& contexte, STNom nom) {
    contexte.DebutElement(nom);
    contexte.FinElement();
}

}  // namespace

// The schema requires the properties and the grid. A table that the file gives no grid has no column of its own, and
// its cells give their widths: it is written with an empty grid, which says just that, and gets no columns that the
// file did not give. Both lead whatever the list holds, which then follows as it stands.
void CElementW_tbl::vEcrit(CContexteEcritureXML& contexte) const {
    EcritAttributs(contexte);
    if (grille) {
        if (!proprietes) EcritVide(contexte, "w:tblPr");
        return EcritEnfants(contexte);
    }
    if (proprietes)
        contexte.bEcritElement(*proprietes);
    else
        EcritVide(contexte, "w:tblPr");
    EcritVide(contexte, "w:tblGrid");
    for (const ElementPossede& enfant : Enfants()) contexte.bEcritElement(*enfant);
}

EVisite CElementW_tbl::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return nVisiteEncadree(
        visiteur.nDebutTableau(*this), [&] { return nVisiteEnfants(visiteur); },
        [&] { return visiteur.nFinTableau(*this); });
}

}  // namespace zo
