// ooxml/wordml/inline/bookmark.h: the two marks of a bookmark, which stand among blocks or among runs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ooxml/tree/document_visitor.h"
#include "ooxml/tree/part.h"
#include "ooxml/tree/schema.h"
#include "runtime/text/host_string.h"

namespace zo {

/// The side to which custom XML has pushed a mark.
enum class EDeplacementSignet : uint32_t { Aucun = 0, Suivant = 1, Precedent = 2 };

/// Either mark. The id pairs a start with its end.
class ISignetTexte : public CElementOOXML, public INoeudDocument {
public:
    int32_t id = -1;
    EDeplacementSignet deplacement = EDeplacementSignet::Aucun;
    /// The id as the file wrote it, when 32 bits do not hold it or it is no number, an empty one too, until its part is
    /// read: then the marks that share such a text share a free id (`RenumeroteSignetsLus`).
    std::optional<std::string> idLu;

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;

    /// Empty for an end.
    virtual CXString GetNom() const { return {}; }

    INoeudDocument* pclGetInterfaceModele() final { return this; }

protected:
    explicit ISignetTexte(ETypeElement type) : CElementOOXML(type) {}
};

class CElementW_bookmarkStart final
    : public CElementDecrit<CElementW_bookmarkStart, ETypeElement::W_bookmarkStart, ISignetTexte> {
public:
    static const STSchema kSchema;

    CXString nom;
    /// The table columns that it covers; -1 when not given.
    int32_t premiereColonne = -1;
    int32_t derniereColonne = -1;

    CXString GetNom() const override { return nom; }
    ISignetTexte* pclEnDebutSignet() override { return this; }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override { return visiteur.nDebutSignet(*this); }
};

class CElementW_bookmarkEnd final
    : public CElementDecrit<CElementW_bookmarkEnd, ETypeElement::W_bookmarkEnd, ISignetTexte> {
public:
    static const STSchema kSchema;

    ISignetTexte* pclEnFinSignet() override { return this; }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override { return visiteur.nFinSignet(*this); }
};

extern const FamilleEnfants kMarquesSignet;

/// Shows `visite` each bookmark mark of the tree, in document order, in every branch of an alternate content: those
/// that the document does not show are saved too, and hold the twins of the shown one's marks. `visite` answers
/// `EVisite::Arrete` to stop the walk, and the walk then answers it too.
EVisite VisiteMarquesSignet(CElementOOXML& racine, const std::function<EVisite(ISignetTexte&)>& visite);

/// Shows `visite` the id of each bookmark mark that the tree saves: in every branch of an alternate content, and below
/// an element that no class knows, which keeps its marks as XML. A walk of the document meets neither, yet a new mark
/// of one of their ids would pair with them in the file. It leaves out `sauf` and what it holds, and the marks whose id
/// is still to be given (`RenumeroteSignetsLus`).
void VisiteIdsSignetsSauves(CElementOOXML& racine, const std::function<void(int32_t)>& visite,
                            const CElementOOXML* sauf = nullptr);
/// The same walk, which also shows the name of each start, however its id reads: a new bookmark of that name would be
/// the file's second. The id is none where the walk above shows none; the name is empty for an end.
void VisiteSignetsSauves(CElementOOXML& racine,
                         const std::function<void(std::optional<int32_t> id, std::u16string_view nom)>& visite,
                         const CElementOOXML* sauf = nullptr);
/// Gives each mark below `racine` that an element of no class keeps as XML the id that `nouvelId` answers for the one
/// that it has, in every branch of an alternate content. A mark whose id is no number keeps it.
void RenumeroteMarquesConservees(CElementOOXML& racine, const std::function<int32_t(int32_t)>& nouvelId);

/// Gives the marks of a part just read whose ids the file wrote beyond 32 bits, or not as numbers, ids that no other
/// mark of the part has: the same one to each mark of the same text, so that each start keeps its end, also where an
/// element of no class keeps that end as XML. Does nothing unless a mark told the part
/// (`CPartieOOXML::SignaleIdsARevoir`).
void RenumeroteSignetsLus(CPartieOOXML& partie);

}  // namespace zo
