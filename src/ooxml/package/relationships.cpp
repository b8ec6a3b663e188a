// ooxml/package/relationships.cpp: ids and targets of relationships.
#include "ooxml/package/relationships.h"

#include <algorithm>
#include <new>

#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/part_paths.h"
#include "ooxml/tree/tables.h"
#include "platform/file_system.h"
#include "platform/unicode.h"
#include "runtime/files/path.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

struct STFormeMode {
    bool bLit(std::string_view texte, bool& bExterne) const {
        bExterne = texte == "External";
        return true;
    }
    TexteAttribut Texte(bool bExterne, std::string&) const { return bExterne ? "External" : TexteAttribut(); }
};
constexpr STFormeMode kMode;

constexpr STAttribut kAttributsRelation[] = {
    Attribut<&CElementOPC_Relationship::id>("Id"),
    Attribut<&CElementOPC_Relationship::type>("Type"),
    Attribut<&CElementOPC_Relationship::cible>("Target"),
    Attribut<&CElementOPC_Relationship::bExterne, kMode>("TargetMode"),
};

constexpr STEnfant kEnfantsRelations[] = {Liste<CElementOPC_Relationship>("pr:Relationship")};

/// A link may have an empty address. Without its relationship, the id that it holds would make the file invalid.
bool bEstComplete(const CElementOPC_Relationship& relation) {
    return !relation.id.empty() && !relation.type.empty() && (relation.bExterne || !relation.cible.empty());
}

bool bEstSeparateur(char16_t c) {
    return c == u'/' || c == u'\\';
}

/// How long the drive is that a path of a file URI begins with: a letter and a colon, or the bar that the oldest URIs
/// write for it ("C|"), either of which may come escaped ("C%3A", "C%7C"); 0 when there is none.
size_t nLongueurLecteurEchappe(std::u16string_view chemin) {
    if (chemin.empty() || !bEstLettreASCII(chemin[0])) return 0;
    if (chemin.substr(1).starts_with(u":") || chemin.substr(1).starts_with(u"|")) return 2;
    const std::u16string echappe = sMinusculesASCII(chemin.substr(1, 3));
    return echappe == u"%3a" || echappe == u"%7c" ? 4 : 0;
}

bool bCommenceParLecteurEchappe(std::u16string_view chemin) {
    return nLongueurLecteurEchappe(chemin) != 0;
}

/// The name of a drive and nothing more, as it stands where a URI has its host.
bool bEstLecteur(std::u16string_view hote) {
    return bCommenceParLecteurEchappe(hote) && hote.size() == nLongueurLecteurEchappe(hote);
}

constexpr std::u16string_view kSchemaFichier = u"file:";

bool bEstURIFichier(std::u16string_view uri) {
    return sMinusculesASCII(uri.substr(0, kSchemaFichier.size())) == kSchemaFichier;
}

/// The path, still escaped, that a "file:" URI names; the scheme's name is read without regard to case. Without a host
/// the path follows the colon: "file:/tmp/x" is "/tmp/x", "file:/C:/x" and "file:C:/x" are on a drive, and "file:x"
/// is "x", beside the package's file. Either separator may stand for a slash ("file:\\server\share\x"). After the
/// empty host of "file://" the path is absolute: "/C:/x" is on a drive, "/tmp/x" is "/tmp/x", and "//tmp/x" is what
/// older files hold for it. `bAncienRelatif` tells a path that older files may have written for a relative one, after
/// "file:///". A host names the machine whose share holds the path ("file://server/share/x" is "//server/share/x"),
/// unless it is this one ("localhost", in any case and escapes), after which the path is read as after an empty host,
/// or a drive, which older files write there ("file://C:/x"); what older files write straight after "file://" with a
/// separator of their own is a path.
std::u16string_view sCheminURIFichierEchappe(std::u16string_view uri, bool& bAncienRelatif) {
    bAncienRelatif = false;
    if (!bEstURIFichier(uri)) return uri;
    std::u16string_view chemin = uri.substr(kSchemaFichier.size());
    const auto bSepareEn = [&](size_t i) { return i < chemin.size() && bEstSeparateur(chemin[i]); };
    if (!bSepareEn(0) || !bSepareEn(1)) {
        return bSepareEn(0) && bCommenceParLecteurEchappe(chemin.substr(1)) ? chemin.substr(1) : chemin;
    }
    chemin.remove_prefix(2);
    const size_t finHote = std::min(chemin.find_first_of(u"/\\"), chemin.size());
    if (finHote != 0) {
        const std::u16string_view hote = chemin.substr(0, finHote);
        if (bEstLecteur(hote)) return chemin;
        if (sMinusculesASCII(sDecodeEchappements(hote)) != u"localhost") return uri.substr(kSchemaFichier.size());
        chemin.remove_prefix(finHote);
    }
    if (chemin.empty()) return chemin;
    const std::u16string_view apres = chemin.substr(1);
    if (bCommenceParLecteurEchappe(apres)) return apres;
    if (chemin[0] != u'/') return chemin;
    if (!apres.empty() && bEstSeparateur(apres[0])) return apres;
    bAncienRelatif = finHote == 0 && !apres.empty();
    return chemin;
}

/// The same, with the drive that the path begins with written as a letter and a colon: the oldest URIs write a bar
/// for the colon ("file://C|/x", "file:///C|/x"), which no path holds.
std::u16string sCheminURIFichier(std::u16string_view uri, bool& bAncienRelatif) {
    std::u16string chemin(sCheminURIFichierEchappe(uri, bAncienRelatif));
    if (!bEstURIFichier(uri)) return chemin;  // a path, as it stands
    if (const size_t lecteur = nLongueurLecteurEchappe(chemin)) chemin.replace(1, lecteur - 1, u":");
    return chemin;
}

}  // namespace

bool bCommenceParUnSchema(std::u16string_view texte) {
    // One letter before the colon is a drive.
    return nLongueurSchemaURI(texte) >= 2;
}

std::u16string sCibleExterne(std::u16string_view cible, std::u16string_view gardes) {
    if (cible.empty()) return {};
    // Only a scheme makes an address: a path may hold "://" ("/tmp/x://y"), and written as it stands, its blanks would
    // be no URI and its "%41" would be read back as "A".
    if (bCommenceParUnSchema(cible)) return std::u16string(cible);
    // A "%" of the path is escaped too, or the path's own "%41" would be read back as "A", and so is a control
    // character. An absolute path brings the slash that follows the URI's empty host; a network path keeps the form
    // that other producers read.
    const bool bAbsolu = bEstSeparateur(cible[0]) && !(cible.size() > 1 && bEstSeparateur(cible[1]));
    return (bAbsolu ? u"file://" : u"file:///") + sEchappePourURI(cible, gardes);
}

const STSchema CElementOPC_Relationship::kSchema{.attributs = kAttributsRelation};

bool CElementOPC_Relationship::bEstDeType(std::string_view typeCourant) const {
    return sTypeRelation(type, false) == typeCourant;
}

std::u16string CElementOPC_Relationship::CheminCibleRelation() const {
    std::u16string dossier;
    const auto* relations = pclChercheAncetre<CPartieDocx_Relations>();
    if (const CPaquetDocx* paquet = relations ? relations->Source().pclGetPaquet() : nullptr) {
        const CXString fichier = paquet->GetNomFichier();
        dossier = fichier.Vue().substr(0, fichier.Vue().find_last_of(u"/\\") + 1);
    }
    const auto resolu = [&](std::u16string_view uri) {
        CChemin chemin(sRemplaceTout(sDecodeEchappements(uri), u"/", u"\\"));
        // A target that names no path ("", "file:", "file://") names nothing, not the package's folder.
        if (!dossier.empty() && !chemin.GetChaine().empty()) chemin.Normalise(dossier);
        return chemin.GetChaine();
    };

    bool bAncienRelatif = false;
    const std::u16string uri = sCheminURIFichier(cible, bAncienRelatif);
    if (bAncienRelatif && !dossier.empty()) {
        // An absolute path is the reading of the standard; the older one holds only where its file is found.
        std::u16string voisin = resolu(uri.substr(1));
        if (nAttributsSysteme(voisin)) return voisin;
    }
    return resolu(uri);
}

bool CElementOPC_Relationship::bEgal(const CElementOPC_Relationship& autre) const {
    return id == autre.id && type == autre.type && cible == autre.cible && bExterne == autre.bExterne;
}

const STSchema CPartieDocx_Relations::kSchema{.enfants = kEnfantsRelations};

CElementOPC_Relationship* CPartieDocx_Relations::pclChercheRelationParId(std::string_view id) const {
    if (const auto trouvee = m_parId.find(std::string(id)); trouvee != m_parId.end()) return trouvee->second;
    for (size_t i = 0; m_bIndexIncomplet && i < nGetNombreEnfants(); ++i) {
        auto* relation = Enfant(i).pclEn<CElementOPC_Relationship>();
        if (relation && relation->id == id) return relation;
    }
    return nullptr;
}

std::string CPartieDocx_Relations::nNouvelIdRelation() {
    for (;; ++m_nPremierNumero) {
        std::string id = "rId" + std::to_string(m_nPremierNumero);
        if (!pclChercheRelationParId(id) && !m_source.bIdRelationReserve(id)) return id;
    }
}

CElementOPC_Relationship& CPartieDocx_Relations::NouvelleRelation(std::string_view type) {
    AjouteDeclarationEspaceNoms(EEspaceNoms::Pr, true);
    const CPaquetDocx* paquet = m_source.pclGetPaquet();
    auto relation = std::make_unique<CElementOPC_Relationship>();
    relation->id = nNouvelIdRelation();
    relation->type = sTypeRelation(type, paquet && paquet->bEstStrict());
    return AjouteEnFin(std::move(relation));
}

CElementOPC_Relationship& CPartieDocx_Relations::AjouteRelationInterne(CPartieOOXML& cible, std::string_view type) {
    CPaquetDocx* paquet = m_source.pclGetPaquet();
    if (paquet && (!cible.pclGetPaquet() || cible.sGetChemin().empty())) {
        paquet->Parties().Nomme(cible, sDossierDePartie(m_source.sGetChemin()));
    }
    CElementOPC_Relationship& relation = NouvelleRelation(type);
    try {
        SetCible(relation, cible);
    } catch (...) {
        relation.pclDetache();
        throw;
    }
    return relation;
}

CElementOPC_Relationship& CPartieDocx_Relations::AjouteRelationExterne(std::u16string_view cible,
                                                                       std::string_view type) {
    return AjouteUriExterne(sCibleExterne(cible), type);
}

CElementOPC_Relationship& CPartieDocx_Relations::AjouteUriExterne(std::u16string_view uri, std::string_view type) {
    std::u16string externe(uri);
    CElementOPC_Relationship& relation = NouvelleRelation(type);
    relation.cible = std::move(externe);
    relation.bExterne = true;
    return relation;
}

CElementOPC_Relationship& CPartieDocx_Relations::ImporteRelation(const CElementOPC_Relationship& modele) {
    AjouteDeclarationEspaceNoms(EEspaceNoms::Pr, true);
    CPaquetDocx* paquet = m_source.pclGetPaquet();
    auto copie = Transtype<CElementOPC_Relationship>(modele.pclClone(this));
    Ref<CPartieOOXML> cible = std::move(copie->m_partie);
    if (cible && paquet && cible->pclGetPaquet() != paquet) cible = cible->pclClonePartie(*paquet);
    // Sought as any id is: one that memory ran out for as it was filed is in the list, not in the index.
    if (pclChercheRelationParId(copie->id) || m_source.bIdRelationReserve(copie->id)) copie->id = nNouvelIdRelation();
    copie->type = sTypeRelation(copie->type, paquet && paquet->bEstStrict());

    CElementOPC_Relationship& relation = AjouteEnFin(std::move(copie));
    // One that cannot be given its target does not stay.
    try {
        if (cible) SetCible(relation, *cible);
    } catch (...) {
        relation.pclDetache();
        throw;
    }
    return relation;
}

ElementPossede CPartieDocx_Relations::pclRetireRelation(std::string_view id) {
    return RetireElementTableau(nIndiceElementTableau(pclChercheRelationParId(id)));
}

void CPartieDocx_Relations::SetCible(CElementOPC_Relationship& relation, CPartieOOXML& cible) {
    relation.m_partie = Ref(&cible);
    // A target that a reading would lead to the part by is kept as it was read: decoded, or else as it is written
    // when the decoded one names no part.
    const std::u16string_view source = m_source.sGetChemin();
    const std::u16string cle = sCleDePartie(cible.sGetChemin());
    const std::u16string decodee = sResoutCible(source, sDecodeEchappements(relation.cible));
    const bool bMene = sCleDePartie(decodee) == cle ||
                       (sCleDePartie(sResoutCible(source, relation.cible)) == cle &&
                        !(m_source.pclGetPaquet() && m_source.pclGetPaquet()->Parties().pclCherche(decodee)));
    if (!bMene) relation.cible = sEchappePourURI(sCibleVers(source, cible.sGetChemin()));
    if (bDonneUnRole(relation)) m_source.pclGetPaquet()->Parties().Note(cible);
}

Ref<IRestauration> CPartieDocx_Relations::pclChangeCible(CElementOPC_Relationship& relation, CPartieOOXML& cible) {
    CPaquetDocx* paquet = m_source.pclGetPaquet();
    if (paquet && (!cible.pclGetPaquet() || cible.sGetChemin().empty())) {
        paquet->Parties().Nomme(cible, sDossierDePartie(m_source.sGetChemin()));
    }
    // The former target and text wait in the record, which swaps them back.
    Ref<IRestauration> restauration = CreeRestauration(
        relation, [ancienne = relation.m_partie, texte = relation.cible](CElementOPC_Relationship& meme) mutable {
            auto* liste = meme.pclGetParent() ? meme.pclGetParent()->pclEn<CPartieDocx_Relations>() : nullptr;
            if (liste && liste->bDonneUnRole(meme)) liste->m_source.pclGetPaquet()->Parties().Denote(*meme.m_partie);
            std::swap(meme.m_partie, ancienne);
            meme.cible.swap(texte);
            if (liste && liste->bDonneUnRole(meme)) liste->m_source.pclGetPaquet()->Parties().Note(*meme.m_partie);
        });
    try {
        SetCible(relation, cible);
    } catch (...) {
        restauration->Restaure();
        throw;
    }
    return restauration;
}

/// A glossary has styles and settings too: only those of the main document count.
bool CPartieDocx_Relations::bDonneUnRole(const CElementOPC_Relationship& relation) const {
    const CPaquetDocx* paquet = m_source.pclGetPaquet();
    if (!paquet || !relation.m_partie || relation.m_partie->pclGetPaquet() != paquet) return false;
    const STGenrePartie* genre = pclGenreParType(relation.m_partie->nGetTypeElement());
    if (!genre || !genre->bUnique) return false;
    if (m_source.nGetTypeElement() == ETypeElement::PartieContentTypes) return true;
    return &m_source == paquet->pclGetPartieDocument() && genre->type != ETypeElement::PartieDocument;
}

void CPartieDocx_Relations::vAjouteEnfant(ElementPossede enfant) {
    const auto* relation = enfant->pclEn<CElementOPC_Relationship>();
    if (!relation || bEstComplete(*relation)) CPartieOOXML::vAjouteEnfant(std::move(enfant));
}

void CPartieDocx_Relations::vEnfantAttache(CElementOOXML& enfant) {
    auto* relation = enfant.pclEn<CElementOPC_Relationship>();
    if (!relation) return;
    // Left out of the index, it is still found, and its id is not given again.
    try {
        // A file may give two relationships one id: the first is found by it, the other once the first goes. One put
        // back ahead of the other, as undo does, is the first again.
        const auto [place, bNouvelle] = m_parId.emplace(relation->id, relation);
        if (!bNouvelle) {
            m_bIdsEnDouble = true;
            if (nIndiceElementTableau(relation) < nIndiceElementTableau(place->second)) place->second = relation;
        }
    } catch (const std::bad_alloc&) {
        m_bIndexIncomplet = true;
    }
    if (bDonneUnRole(*relation)) m_source.pclGetPaquet()->Parties().Note(*relation->m_partie);
}

void CPartieDocx_Relations::IndexeAutreDeMemeId(const CElementOPC_Relationship& partie) {
    for (size_t i = 0; i < nGetNombreEnfants(); ++i) {
        auto* relation = Enfant(i).pclEn<CElementOPC_Relationship>();
        if (!relation || relation == &partie || relation->id != partie.id) continue;
        try {
            m_parId.emplace(relation->id, relation);
        } catch (const std::bad_alloc&) {
            m_bIndexIncomplet = true;
        }
        return;
    }
}

void CPartieDocx_Relations::vEnfantDetache(CElementOOXML& enfant) {
    const auto* relation = enfant.pclEn<CElementOPC_Relationship>();
    if (!relation) return;
    // Sought by the id that it holds, which takes no memory: the relationship is on its way out of the list.
    if (const auto trouvee = m_parId.find(relation->id); trouvee != m_parId.end() && trouvee->second == relation) {
        m_parId.erase(trouvee);
        if (m_bIdsEnDouble) IndexeAutreDeMemeId(*relation);
    }
    m_nPremierNumero = 1;
    if (bDonneUnRole(*relation)) m_source.pclGetPaquet()->Parties().Denote(*relation->m_partie);
}

}  // namespace zo
