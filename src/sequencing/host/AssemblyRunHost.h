#pragma once

// Who starts the worker of an assembly run and attaches the finished run to the open project:
// the program's main frame (its notification codes 0 and 1), reached through the sequencing
// host or directly by the progress dialog.

class CAssemblyJob;

class AssemblyRunHost {
public:
    virtual ~AssemblyRunHost() = default;

    // Starts the assembly worker for the job (notification code 0); false for a null job, or
    // when no worker could be started.
    virtual bool StartAssemblyThread(CAssemblyJob* job) = 0;
    // Attaches the finished run of the job to the open project (notification code 1); false
    // for a null job, without a project, or when the project refused the run.
    virtual bool AttachAssemblyResult(CAssemblyJob* job) = 0;
};
