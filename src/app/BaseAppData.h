// Abstract holder of the application data that AppManager owns.
#pragma once

class BaseAppData {
public:
    virtual ~BaseAppData() = default;
};
