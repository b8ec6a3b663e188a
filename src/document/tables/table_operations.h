// document/tables/table_operations.h: what the host's control offers for the table at the caret.
#pragma once

#include "document/story.h"

namespace zo {

class CElementW_tbl;
class CElementW_tc;

/// Each works on the row or the column of one cell, is one step to undo, and answers whether it changed anything.
class IOperationsTableau : public IObjetRefCompte {
public:
    virtual uint32_t nGetGenre() const { return 2; }  // 2
    virtual bool SupprimeLigne() = 0;                 // 3
    virtual bool InsereLigneAvant() = 0;              // 4
    virtual bool InsereLigneApres() = 0;              // 5
    virtual bool SupprimeColonne() = 0;               // 6
    virtual bool InsereColonneAvant() = 0;            // 7
    virtual bool InsereColonneApres() = 0;            // 8
    virtual bool SupprimeTableau() = 0;               // 9

protected:
    ~IOperationsTableau() = default;
};

/// It follows its cell, and does nothing once that has left the story.
class COperationsTableauPlage final : public CObjetRefCompte<IOperationsTableau> {
public:
    COperationsTableauPlage(IDocument& histoire, CElementW_tc& cellule);

    bool SupprimeLigne() override;
    bool InsereLigneAvant() override;
    bool InsereLigneApres() override;
    bool SupprimeColonne() override;
    bool InsereColonneAvant() override;
    bool InsereColonneApres() override;
    bool SupprimeTableau() override;

private:
    struct STCible;
    bool bOpere(bool (*operation)(const STCible&)) const;

    const Poignee<IDocument> m_histoire;
    const Poignee<CElementW_tc> m_cellule;
};

}  // namespace zo
