// ooxml/package/archive.cpp: finds the parts through their relationships, then reads them; and writes them.
#include "ooxml/package/archive.h"

#include <deque>
#include <new>
#include <unordered_set>

#include "abi/host_zip.h"
#include "abi/stream.h"
#include "module/components.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/part_paths.h"
#include "ooxml/package/relationships.h"
#include "runtime/errors/error.h"
#include "runtime/errors/exception_error.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

Ref<IArchiveZip> piNouvelleArchive(CXError& erreur) {
    const auto composant = piComposant<IComposantZip>(&erreur);
    Ref<IArchiveZip> archive = composant ? composant->piCreeArchive() : nullptr;
    // The component answers none only when memory runs out.
    if (composant && !archive) erreur.SetErreur(EErreur::MemoireInsuffisante);
    return archive;
}

/// A network path ("//server/share/a.docx", or as a path of the system writes it with backslashes) begins with the
/// machine that holds it, where no part's name can begin.
bool bCommenceParUnReseau(std::u16string_view cible) {
    const auto bSepareEn = [&](size_t i) { return i < cible.size() && (cible[i] == u'/' || cible[i] == u'\\'); };
    return bSepareEn(0) && bSepareEn(1);
}

class CChargeurParties {
public:
    CChargeurParties(CPartieDocx_ContentTypes& racine, IArchiveZip& archive, std::u16string_view nomFichier,
                     CXError& erreur)
        : m_racine(racine),
          m_paquet(*racine.pclGetPaquet()),
          m_archive(archive),
          m_sNomFichier(nomFichier),
          m_erreur(erreur) {}

    bool bCharge() {
        if (!bLitEntree(m_racine, m_racine.sGetChemin())) return false;
        if (!m_racine.bDeclareUnDocument()) return bRefuse();
        if (!bDecouvreLesParties()) return false;
        if (!m_paquet.bADocument()) return bRefuse();
        for (CPartieOOXML* partie : PartiesDansLOrdreDeLecture(m_racine)) {
            if (partie != &m_racine && !bLitEntree(*partie, partie->sGetChemin())) return false;
        }
        return true;
    }

private:
    /// With backslashes and no leading one, as the paths of parts are.
    std::u16string sCheminDeLEntree(const std::u16string& chemin) const {
        const std::u16string_view nom = m_archive.sGetNomEntree(chemin);
        if (nom.empty()) return chemin;
        return std::u16string(SansCaractereDebut(sRemplaceTout(nom, u"/", u"\\"), u'\\'));
    }

    bool bRefuse() {
        m_erreur.AjouteErreur(EErreur::DocumentInvalide, m_sNomFichier);
        return false;
    }

    bool bSignaleAbsence(std::u16string_view chemin) {
        m_erreur.SetErreur(EErreur::PartieIntrouvable, chemin);
        return false;
    }

    bool bLitEntree(CPartieOOXML& partie, std::u16string_view chemin) {
        if (!m_archive.bEntreeExiste(chemin)) return bSignaleAbsence(chemin);
        CXBuffer octets;
        if (m_archive.bLitEntree(m_erreur, chemin, octets) && partie.bAnalysePartie(octets, m_erreur, m_sNomFichier)) {
            return !m_erreur.bEnErreur();
        }
        // The parser has said so already, with the file's name and the part's path. Memory that ran out is no fault
        // of the file.
        if (m_erreur.eGetCode() == EErreur::DocumentInvalide || m_erreur.eGetCode() == EErreur::MemoireInsuffisante)
            return false;
        m_erreur.AjouteTexteDebug(chemin);
        return bRefuse();
    }

    /// Breadth first, so that a part is known by what the document makes of it before any other part relates to it.
    bool bDecouvreLesParties() {
        for (m_aExplorer.push_back(&m_racine); !m_aExplorer.empty();) {
            CPartieOOXML& source = *m_aExplorer.front();
            m_aExplorer.pop_front();
            const std::u16string chemin = CheminRelations(source.sGetChemin());
            if (!m_archive.bEntreeExiste(chemin)) continue;

            CPartieDocx_Relations& relations = source.AssureRelations();
            relations.bLue = true;
            if (!bLitEntree(relations, chemin)) return false;
            for (CElementOPC_Relationship* relation : relations.Relations()) {
                if (!bResout(relations, *relation)) return false;
            }
        }
        return true;
    }

    bool bResout(CPartieDocx_Relations& relations, CElementOPC_Relationship& relation) {
        // A fragment alone is a place in the source itself.
        if (relation.bExterne || relation.cible.starts_with(u'#')) return true;
        // A target is a URI, whose escapes are decoded; one that a producer left unescaped is found as it is written.
        std::u16string chemin = sResoutCible(relations.Source().sGetChemin(), sDecodeEchappements(relation.cible));
        if (!m_archive.bEntreeExiste(chemin)) chemin = sResoutCible(relations.Source().sGetChemin(), relation.cible);
        // An address or a network path is no part's name, whatever mode its producer gave the relationship, and a
        // link's target that no entry has is an address too, a relative path such as other.docx: a link left internal
        // keeps its address, and is written back as it was read. Only a part that the document needs is missing.
        if (!m_archive.bEntreeExiste(chemin)) {
            return bCommenceParUnSchema(relation.cible) || bCommenceParUnReseau(relation.cible) ||
                   relation.bEstDeType(kRelationHyperlien) || bSignaleAbsence(chemin);
        }
        // The archive finds its entries without regard to case: the part is the entry's, under the entry's own name,
        // whatever case the target that reaches it has, so that a save writes the entry back as it was.
        chemin = sCheminDeLEntree(chemin);

        Ref<CPartieOOXML> cible(m_paquet.Parties().pclCherche(chemin));
        if (!cible) cible = pclNouvellePartie(relations.Source(), relation, chemin);
        relations.SetCible(relation, *cible);
        return true;
    }

    Ref<CPartieOOXML> pclNouvellePartie(const CPartieOOXML& source, const CElementOPC_Relationship& relation,
                                        std::u16string_view chemin) {
        // An Override that spells the path only as it stands is the part's unless, decoded, it names another entry
        // of the archive.
        const CPartieDocx_ContentTypes::FnPartieExiste bEntree = [&](std::u16string_view autre) {
            return m_archive.bEntreeExiste(autre);
        };
        const CElementCT_Entree* entree = m_racine.pclChercheOverride(chemin, bEntree);
        const STGenrePartie* genre =
            entree ? pclGenreParTypeContenu(entree->typeContenu) : pclGenreParTypeRelation(relation.type);
        // What only a part kept as bytes relates to (the styles of a glossary) is of no use to the model either, nor
        // are the relationships of a part read as a target.
        const bool bOpaque = !genre || source.pclEn<CPartieBinaire>() || bEstCheminRelations(chemin);
        const Ref<CPartieOOXML> partie = bOpaque ? Cree<CPartieDocx_autre>() : genre->cree();

        m_paquet.Parties().Inscrit(*partie, chemin);
        if (auto* image = partie->pclEn<CPartieDocx_image>()) {
            image->extension = sExtensionDePartie(chemin);
            // Declared as a new one would be, rather than saved as mere bytes.
            if (m_racine.sTypeContenuDe(chemin, bEntree).empty()) m_racine.AjouteDefautImage(image->extension);
        }
        // A part that the file gave no type takes that of its relationship: saved as mere bytes, a header or the
        // settings would be read back as such. A document that only its relationship names gets its type too,
        // without which a saved copy would be refused.
        const std::string_view declare = m_racine.sTypeContenuDe(chemin, bEntree);
        const bool bDocument = !bOpaque && genre == pclGenreParType(ETypeElement::PartieDocument);
        const bool bTypeDuGenre =
            !bOpaque && (declare.empty() || (bDocument && pclGenreParTypeContenu(declare) != genre));
        partie->SetTypeContenu(bTypeDuGenre ? genre->typeContenu : declare);
        m_aExplorer.push_back(partie.get());
        return partie;
    }

    CPartieDocx_ContentTypes& m_racine;
    CPaquetDocx& m_paquet;
    IArchiveZip& m_archive;
    std::u16string_view m_sNomFichier;
    CXError& m_erreur;
    std::deque<CPartieOOXML*> m_aExplorer;
};

class CEnregistreurParties {
public:
    CEnregistreurParties(IArchiveZip& archive, CXError& erreur) : m_archive(archive), m_erreur(erreur) {}

    bool bEnregistre(const CPartieDocx_ContentTypes& racine) {
        const std::vector<CPartieOOXML*> parties = PartiesAtteignables(racine);
        // A target that is the relationships of a part is written from that part's own, even when it comes first:
        // kept as it was read, it would stand for them.
        std::unordered_set<std::u16string> relationsDesParties;
        for (const CPartieOOXML* partie : parties) {
            if (bRelationsAEcrire(*partie))
                relationsDesParties.insert(sCleDePartie(CheminRelations(partie->sGetChemin())));
        }
        for (const CPartieOOXML* partie : parties) {
            if (bRelationsAEcrire(*partie) &&
                !bEnregistrePartie(*partie->pclGetRelations(), CheminRelations(partie->sGetChemin()),
                                   kContenuRelations)) {
                return false;
            }
            if (partie != &racine && !relationsDesParties.contains(sCleDePartie(partie->sGetChemin())) &&
                !bEnregistrePartie(*partie, partie->sGetChemin(), partie->sGetTypeContenu())) {
                return false;
            }
        }
        CXBuffer octets;
        const bool bEcrit = racine.bSerialisePour(m_ecrites, octets, m_erreur) &&
                            m_archive.bAjouteEntree(octets, true, kCheminTypesContenu, m_erreur) &&
                            m_archive.bTermine(m_erreur);
        return bEcrit || bSignaleEchec(kCheminTypesContenu);
    }

private:
    static bool bRelationsAEcrire(const CPartieOOXML& partie) {
        const CPartieDocx_Relations* relations = partie.pclGetRelations();
        return relations && (relations->bLue || relations->nGetNombreEnfants() > 0);
    }

    bool bEnregistrePartie(const CPartieOOXML& partie, std::u16string_view chemin, std::string_view typeContenu) {
        // A relationships part may also be the target of a relationship.
        if (m_archive.bEntreeExiste(chemin)) return true;
        CXBuffer octets;
        if (!partie.bSerialisePartie(octets, m_erreur) || !m_archive.bAjouteEntree(octets, true, chemin, m_erreur)) {
            return bSignaleEchec(chemin);
        }
        m_ecrites.push_back({std::u16string(chemin), typeContenu});
        return true;
    }

    bool bSignaleEchec(std::u16string_view chemin) {
        // The archive that found no room in memory has said so: the part is not at fault.
        if (m_erreur.eGetCode() != EErreur::MemoireInsuffisante)
            m_erreur.AjouteErreur(EErreur::PartieNonEcrite, chemin);
        return false;
    }

    IArchiveZip& m_archive;
    CXError& m_erreur;
    std::vector<CPartieDocx_ContentTypes::STPartieEcrite> m_ecrites;
};

}  // namespace

bool bChargeParties(CPartieDocx_ContentTypes& racine, IXStream& zip, std::u16string_view nomFichier, CXError& erreur) {
    const Ref<IArchiveZip> archive = piNouvelleArchive(erreur);
    if (!archive) return false;
    try {
        if (archive->bOuvreEnLecture(erreur, zip))
            return CChargeurParties(racine, *archive, nomFichier, erreur).bCharge();
    } catch (const std::bad_alloc&) {
        // Memory that runs out is a shortage, not a file that is invalid.
        SignaleExceptionCourante(&erreur);
        return false;
    }
    // The archive's own shortage is no fault of the file either.
    if (erreur.eGetCode() != EErreur::MemoireInsuffisante) erreur.AjouteErreur(EErreur::DocumentInvalide, nomFichier);
    return false;
}

bool bEnregistreParties(const CPartieDocx_ContentTypes& racine, IXStream& zip, CXError& erreur) {
    const Ref<IArchiveZip> archive = piNouvelleArchive(erreur);
    try {
        return archive && archive->bCreeEnEcriture(erreur, zip) &&
               CEnregistreurParties(*archive, erreur).bEnregistre(racine);
    } catch (const std::bad_alloc&) {
        // Memory that runs out is a shortage, not a part that the archive refused.
        SignaleExceptionCourante(&erreur);
        return false;
    }
}

}  // namespace zo
