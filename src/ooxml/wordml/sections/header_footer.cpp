// ooxml/wordml/sections/header_footer.cpp: the content of header and footer parts, and the way to it from a reference.
#include "ooxml/wordml/sections/header_footer.h"

#include "ooxml/package/relationships.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

constexpr STEnfant kEnfantsPartie[] = {Famille(kBlocs)};

// The order is that of ETypeReference: "even" is Paire and "first" is Premiere.
constexpr auto kTypesReference = Vocabulaire(ETypeReference::Defaut, {"default", "even", "first"});

constexpr STAttribut kAttributsReference[] = {
    Attribut<&IReferenceEntetePied::idRelation>("r:id").SiNonVide(),
    Attribut<&IReferenceEntetePied::type, kTypesReference>("w:type"),
};

}  // namespace

const STSchema CPartieEntetePied::kSchema{.enfants = kEnfantsPartie};
const STSchema IReferenceEntetePied::kSchema{.attributs = kAttributsReference};

// The paragraph joins the part before it is styled. Without a styles part it stays unstyled, and
// the part still has its one block.
void CPartieEntetePied::vCreeContenuParDefaut() {
    AjouteDeclarationEspaceNoms(EEspaceNoms::W);
    AjouteDeclarationEspaceNoms(EEspaceNoms::R);
    CElementW_p& paragraphe = AjouteEnFin(std::make_unique<CElementW_p>());
    if (CPartieDocx_styles* styles = pclStylesDe(*this)) {
        // The concrete class decides the style, header or footer, as both kinds share this method.
        const bool bEntete = nGetTypeElement() == ETypeElement::PartieHeader;
        paragraphe.pclGetOuCreePPr()->SetIdStyleParagraphe(styles->ChargeStylesEnTetePiedDePage(bEntete));
    }
}

// These passes take the whole part, so they wait until its children have been read. Revisions that
// stand among the blocks were met earlier, one child at a time, in vAjouteEnfant.
void CPartieEntetePied::vApresLecture() {
    RenumeroteSignetsLus(*this);
    AccepteRevisionsMarquesParagraphe(*this);
    RetireJumeauxLaisses(*this);
}

// Deleted text among the blocks goes, as it does among a content control's.
void CPartieEntetePied::vAjouteEnfant(ElementPossede enfant) {
    // The test is given a reference, so enfant still owns the child during it. On true the child
    // itself does not join the part; otherwise its ownership moves on to the story.
    if (!bAccepteRevisionEnfant(*enfant, *this)) THistoire::vAjouteEnfant(std::move(enfant));
}

// The part is const here, so a paragraph supplied for want of blocks goes to the output alone and
// the tree stays without one.
void CPartieEntetePied::vEcrit(CContexteEcritureXML& contexte) const {
    THistoire::vEcrit(contexte);
    EcritParagrapheSiAucunBloc(*this, contexte);
}

CPartieDocx_header* pclGetPartieEntete(const CElementOOXML& element) {
    return element.pclChercheAncetre<CPartieDocx_header>();
}

CPartieDocx_footer* pclGetPartiePiedDePage(const CElementOOXML& element) {
    return element.pclChercheAncetre<CPartieDocx_footer>();
}

// Crosses the type with the kind of reference: Paire on a footer reference gives PiedPaire.
// Whatever is neither Premiere nor Paire counts as the default.
EGenreReference IReferenceEntetePied::nGetGenreReference() const {
    using enum EGenreReference;
    if (type == ETypeReference::Premiere) return bEstEntete() ? EntetePremiere : PiedPremiere;
    if (type == ETypeReference::Paire) return bEstEntete() ? EntetePaire : PiedPaire;
    return bEstEntete() ? EnteteDefaut : PiedDefaut;
}

// Goes from the id to a relationship of the enclosing part, then to its target. Null at any step
// means that the reference shows nothing, so callers must test the result.
CPartieEntetePied* IReferenceEntetePied::pclGetPartieReferencee() const {
    // Only the main document has sections. From a header, a reference could lead back to that header without end.
    const CPartieOOXML* source = pclGetPartieEnglobante();
    if (!source || source->nGetTypeElement() != ETypeElement::PartieDocument) return nullptr;
    // Relationship ids have a meaning only within their own part, so the search starts from the
    // part that holds the reference.
    const CElementOPC_Relationship* relation = source->pclChercheRelationParId(idRelation);
    CPartieOOXML* cible = relation ? relation->pclGetCible() : nullptr;
    // The target must be of the reference's own kind: a header reference whose relationship leads
    // to a footer part gives null.
    return cible && cible->nGetTypeElement() == eGetTypePartie() ? cible->pclEn<CPartieEntetePied>() : nullptr;
}

// A reference that leads to no part raises neither the beginning nor the end event, and the walk
// goes on with what follows it.
EVisite IReferenceEntetePied::nVisiteHistoire(IVisiteurDocument& visiteur) {
    const CPartieEntetePied* partie = pclGetPartieReferencee();
    if (!partie) return EVisite::Continue;
    return nVisiteEncadree(
        visiteur.nDebutEntetePied(*this), [&] { return partie->vnVisiteEnfantsModele2(visiteur); },
        [&] { return visiteur.nFinEntetePied(*this); });
}

// Any attribute with the local name "id" is read under the relationships' namespace, so that the
// table finds it as `r:id` whatever prefix it came with. The others, `w:type` among them, take the
// usual way.
void IReferenceEntetePied::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    if (nom.local != "id") return CElementOOXML::vLitAttributs(nom, valeur);
    bLitAttribut(kAttributsReference, this, STNom(EEspaceNoms::R, nom.local), valeur);
    // Gets the name as it was read, not the one put in its place for the table.
    NoteIdRelationLu(*this, nom, valeur);
}

// Here the part itself accepts the visitor, whereas nVisiteHistoire walks the part's children
// between two events. Continue for a missing part lets the visit carry on past the reference.
EVisite IReferenceEntetePied::vnAccepteVisiteur(IVisiteurDOM& visiteur) {
    CPartieEntetePied* partie = pclGetPartieReferencee();
    return partie ? partie->vnAccepteVisiteur(visiteur) : EVisite::Continue;
}

}  // namespace zo
