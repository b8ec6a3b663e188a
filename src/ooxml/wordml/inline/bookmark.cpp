// ooxml/wordml/inline/bookmark.cpp: the attributes of bookmark marks.
#include "ooxml/wordml/inline/bookmark.h"

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

constexpr auto kDeplacements = Vocabulaire(EDeplacementSignet::Suivant, {"next", "prev"});

constexpr STAttribut kId = Attribut<&ISignetTexte::id>("w:id");
constexpr STAttribut kDeplacement = Attribut<&ISignetTexte::deplacement, kDeplacements>("w:displacedByCustomXml");

constexpr STAttribut kAttributsDebut[] = {
    kId,
    Attribut<&CElementW_bookmarkStart::nom>("w:name"),
    Attribut<&CElementW_bookmarkStart::premiereColonne>("w:colFirst").SaufSi(-1),
    Attribut<&CElementW_bookmarkStart::derniereColonne>("w:colLast").SaufSi(-1),
    kDeplacement,
};
constexpr STAttribut kAttributsFin[] = {kId, kDeplacement};

constexpr STEnfant kLignesMarques[] = {
    Liste<CElementW_bookmarkStart>("w:bookmarkStart"),
    Liste<CElementW_bookmarkEnd>("w:bookmarkEnd"),
};

}  // namespace

const STSchema CElementW_bookmarkStart::kSchema{.attributs = kAttributsDebut};
const STSchema CElementW_bookmarkEnd::kSchema{.attributs = kAttributsFin};

constinit const FamilleEnfants kMarquesSignet = kLignesMarques;

}  // namespace zo
