// ooxml/package/relationships.h: the links from a part to other parts, and to what lies outside the package.
#pragma once

#include <string>
#include <unordered_map>

#include "ooxml/tree/part.h"
#include "runtime/restore_list.h"

namespace zo {

/// An internal relationship shares its target part; an external one has none. A clone has the same target.
class CElementOPC_Relationship final
    : public CElementDecrit<CElementOPC_Relationship, ETypeElement::Relationship, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    /// Changed only while the relationship is not attached.
    std::string id;
    std::string type;
    std::u16string cible;  ///< As it is written.
    bool bExterne = false;

    CPartieOOXML* pclGetCible() const { return m_partie.get(); }
    /// `typeCourant` is the Transitional URI, which also matches its Strict form.
    bool bEstDeType(std::string_view typeCourant) const;
    /// The path of the local file that an external target names, from the folder of the package's file.
    std::u16string CheminCibleRelation() const;
    bool bEgal(const CElementOPC_Relationship& autre) const;

private:
    friend class CPartieDocx_Relations;

    Ref<CPartieOOXML> m_partie;
};

/// The relationships of one part, which owns them. It has neither package nor path of its own.
class CPartieDocx_Relations final
    : public CElementDecrit<CPartieDocx_Relations, ETypeElement::PartieRelations, CPartieOOXML> {
public:
    static const STSchema kSchema;

    explicit CPartieDocx_Relations(CPartieOOXML& source) : m_source(source) {}
    /// Only for the element base, which copies every class by its copy constructor: a list is never copied so, since
    /// its copy would still name the other's source. A part's copy makes a list of its own (`AssureRelations`) and
    /// imports each relationship into it.
    CPartieDocx_Relations(const CPartieDocx_Relations& autre)
        : CElementDecrit(autre), bLue(autre.bLue), m_source(autre.m_source) {}

    /// Whether the file had them. A save writes such a list even empty, and leaves out an empty one that edits made,
    /// as the undo of the only relationship that a part was given leaves it.
    bool bLue = false;

    CPartieOOXML& Source() const { return m_source; }
    std::vector<CElementOPC_Relationship*> Relations() const { return ListeEnfantsParType<CElementOPC_Relationship>(); }
    CElementOPC_Relationship* pclChercheRelationParId(std::string_view id) const;
    /// The first "rId" and number that is free: no relationship has it, nor does the source's content name it.
    std::string nNouvelIdRelation();

    CElementOPC_Relationship& AjouteRelationInterne(CPartieOOXML& cible, std::string_view type);
    /// `cible` is a URI, or the path of a file, which becomes a "file:" URI.
    CElementOPC_Relationship& AjouteRelationExterne(std::u16string_view cible, std::string_view type);
    /// Keeps the target as it stands, as another relationship held it.
    CElementOPC_Relationship& AjouteUriExterne(std::u16string_view uri, std::string_view type);
    /// Adds the like of another part's relationship, under the same id unless that is taken, or named by the source's
    /// content without a relationship. A target in another package is copied into this one.
    CElementOPC_Relationship& ImporteRelation(const CElementOPC_Relationship& modele);
    /// Gives the relationship back, with its share of the target; null when there is none of that id.
    ElementPossede pclRetireRelation(std::string_view id);

    /// Gives one of these relationships its target, and rewrites the target's text unless it leads there.
    void SetCible(CElementOPC_Relationship& relation, CPartieOOXML& cible);
    /// The same for a relationship that has a target already, with the record that gives it back its own target and
    /// text, which takes no memory.
    Ref<IRestauration> pclChangeCible(CElementOPC_Relationship& relation, CPartieOOXML& cible);

    /// Drops a relationship that lacks its id or its type, or is internal and lacks its target.
    void vAjouteEnfant(ElementPossede enfant) override;

private:
    CElementOPC_Relationship& NouvelleRelation(std::string_view type);
    bool bDonneUnRole(const CElementOPC_Relationship& relation) const;
    void vEnfantAttache(CElementOOXML& enfant) override;
    void vEnfantDetache(CElementOOXML& enfant) override;
    /// Files the first other relationship of the list that has the id of one that went.
    void IndexeAutreDeMemeId(const CElementOPC_Relationship& partie);

    CPartieOOXML& m_source;
    std::unordered_map<std::string, CElementOPC_Relationship*> m_parId;
    /// A relationship that memory ran out for as it was filed is in the list, not in the index.
    bool m_bIndexIncomplet = false;
    /// Some relationship shares its id with another, which the index holds in its place.
    bool m_bIdsEnDouble = false;
    uint32_t m_nPremierNumero = 1;  ///< No id below it is free.
};

/// Whether a text begins with a URI scheme, as an address does ("https:", "mailto:"); a drive's letter is none.
bool bCommenceParUnSchema(std::u16string_view texte);

/// A text that begins with a URI scheme as it is; a path as a "file:" URI; nothing as nothing. A "#" or a "?" of
/// the path is escaped unless it is among `gardes`: the address of a link may name a place in its file.
std::u16string sCibleExterne(std::u16string_view cible, std::u16string_view gardes = u"#?");

}  // namespace zo
