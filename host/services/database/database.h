// host/services/database/database.h: the platform's database access, over an SQLite file that it only reads.
#pragma once

#include <filesystem>
#include <map>

#include "host/services/database/table.h"
#include "runtime/errors/error.h"

namespace zo::host {

/// Every column of a table is a key. A view stands for a data file, which the database does not check. Columns declared
/// DATE or DATETIME hold ISO text; a DATE comes out as 8-bit digits, and a text of ASCII characters in 8 bits too. For
/// one thread at a time.
class Database final : public IAccesDonneesHote, private IServiceLiaisons {
public:
    /// Throws `DatabaseError` for a file that cannot be read, or is no database, and `DatabaseShortage` when SQLite
    /// finds no memory to open it.
    explicit Database(const std::filesystem::path& path);
    ~Database();

    /// Lets the rows read so far go, with every cursor and saved position: a caller that has read all that it needs
    /// gives their memory back. The next read of a table loads it again; a query's rows stay.
    void unloadRows();

    bool vbOuvre(Nom source) override;
    bool vbLitPremier(Nom source, Nom key) override;
    bool vbLitDernier(Nom source, Nom key) override;
    bool vbLitSuivant(Nom source, Nom key, EOptionLecture option) override;
    bool vbEstEnDehors(Nom source) override;
    bool vbFiltre(Nom source, Nom key, const CValeurVM& min, const CValeurVM& max) override;
    bool vbCherche(Nom source, Nom item, const CValeurVM& value) override;
    bool vbSuitLiaison(Nom source, Nom item, CValeurVM& value) override;
    bool vbEstTrouve(Nom source) override { return !vbEstEnDehors(source); }
    std::optional<int32_t> vnSauvePosition(Nom source, Nom item) override;
    void vRetourPosition(int32_t position, ERetourPosition how) override;

    bool vbExecuteRequete(Nom query, std::u16string_view sql) override;
    void vLibereRequete(Nom query) override;

    Ref<IRubriqueHote> vpiDecritRubrique(Nom source, Nom item) override;
    /// A column that the table lacks is a "no" without an error, where describing it is an error.
    bool vbRubriqueExiste(Nom source, Nom item) override;
    /// A file without that table or view is a "no" without an error.
    bool vbAccepteSource(Nom source) override { return !kindOf(source).empty(); }
    /// Whether the file holds a table or a view of that name. A question that fails is no answer: it throws
    /// `DatabaseShortage`, or `DatabaseError` with its reason.
    bool hasTable(Nom source);
    bool vbLitPropriete(Nom name, EProprieteSource property, CValeurVM& value) override;
    bool vbExisteAutreObjet(Nom name) override { return kindOf(name) == "view"; }
    /// None stands alone: a view joins other tables as a table does.
    bool vbEstFichierDonnees(Nom) override { return false; }
    bool vbDeclareFichier(Nom name, IDescriptionFichier*) override;
    std::u16string vsGetPremiereCle(Nom) override { return {}; }
    std::u16string vsGetTexteCle(Nom, Nom item) override { return std::u16string(item); }
    std::optional<int32_t> vnCompare(Nom, Nom, const CValeurVM& a, const CValeurVM& b) override {
        return compareValues(a, b);
    }
    IServiceLiaisons* vpiGetServiceLiaisons() override { return this; }
    const CXError& GetErreur() const override { return error_; }

private:
    class Item;
    struct Cursor;
    struct Source;
    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    /// A link is mandatory when its column is a foreign key that may not be null.
    ELiaison veDecritLiaison(Nom source, Nom key, Nom previous, Nom linkItem) override;

    /// "table", "view", or empty; false when the question fails.
    bool askKind(Nom name, std::optional<std::string>& kind);
    std::string kindOf(Nom name);
    /// The first cell that a statement gives for these parameters, none for no row; false for a failure, whose reason
    /// is then the last error.
    bool ask(const char* sql, std::initializer_list<Nom> parameters, std::optional<std::string>& answer);
    const std::shared_ptr<Source>& source(Nom name);
    /// Turns a `DatabaseError` or a `std::bad_alloc` of `work` into false and the last error, which a `work` that
    /// succeeds leaves clear.
    bool guarded(const auto& work);

    std::unique_ptr<sqlite3, Closer> connection_;
    std::map<std::u16string, std::shared_ptr<Source>, std::less<>> sources_;
    /// The entry found last by its exact name.
    const std::pair<const std::u16string, std::shared_ptr<Source>>* last_ = nullptr;
    struct SavedPosition {
        std::shared_ptr<Source> source;
        std::unique_ptr<Cursor> cursor;
        /// The source's `rowsRead` when it was saved.
        std::pair<uint64_t, uint64_t> rowsRead;
    };
    std::map<int32_t, SavedPosition> savedPositions_;
    int32_t lastPosition_ = 0;
    CXError error_;
};

}  // namespace zo::host
