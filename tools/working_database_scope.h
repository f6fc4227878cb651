// Another database as the host's working database for as long as the scope lives.
#pragma once
#include "db/environment/XrDbHostApplicationServices.h"

class working_database_scope {
public:
    explicit working_database_scope(XrDbDatabase* db) : services_(xrdbHostApplicationServices()) {
        if (!services_) return;
        previous_ = services_->workingDatabase();
        services_->setWorkingDatabase(db);
    }
    ~working_database_scope() {
        if (services_) services_->setWorkingDatabase(previous_);
    }
    working_database_scope(const working_database_scope&) = delete;
    working_database_scope& operator=(const working_database_scope&) = delete;

private:
    XrDbHostApplicationServices* services_;
    XrDbDatabase* previous_ = nullptr;
};
