#pragma once
// The single instance of each process-wide manager. A manager derives from
// CSingleton<Manager> and is reached through GETSINGLE(Manager). The instance is
// made on first use (a constructor that throws is retried at the next call) and
// destroyed at process exit in the reverse order of construction.
template <typename T>
class CSingleton {
 public:
  virtual ~CSingleton() = default;
  CSingleton(const CSingleton&) = delete;
  CSingleton& operator=(const CSingleton&) = delete;

  static T& GetInstance() {
    static T instance;
    return instance;
  }

 protected:
  CSingleton() = default;
};

#define GETSINGLE(Type) (Type::GetInstance())
